#pragma once

// A D-Bus bus that speaks as much of the protocol as the start-up's probe asks for (EXTERNAL
// authentication, Hello, NameHasOwner, org.a11y.Bus's GetAddress), on a socket of its own, and
// behaves as scripted: it answers, each answer after a delay, or never answers, or closes every
// connection at once, or keeps its queue of connections full; it may refuse the authentication,
// answer Hello with an error, or with a reply whose header misstates its length.

#include "ScriptedListener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class FakeBus
{
public:
    enum class Behaviour { Answers, Silent, Refuses, FullQueue };
    struct Script
    {
        Behaviour behaviour = Behaviour::Answers;
        std::chrono::milliseconds delay {0}; // before each answer
        bool accessibilityOwned = false;     // whether org.a11y.Bus has an owner
        std::string accessibilityAddress;    // what its GetAddress gives
        std::string authentication = "OK 0123456789abcdef0123456789abcdef\r\n"; // its answer
        bool helloFails = false; // an error in answer to Hello
        // Hello answered with a reply without body whose header fields end in a destination of
        // that many characters, their length declared 4 bytes longer than they are.
        std::optional<std::size_t> helloOverlongDestination;
    };

    FakeBus(const std::string &path, Script script)
        : m_script(std::move(script))
        , m_socket(path,
              m_script.behaviour == Behaviour::FullQueue ? ScriptedListener::Queue::Full
                                                         : ScriptedListener::Queue::Served)
    {
        if (m_script.behaviour != Behaviour::FullQueue)
            m_socket.serve([this] { serve(); });
    }

    bool bound() const { return m_socket.bound(); }

private:
    static std::uint32_t word(const std::string &bytes, std::size_t at)
    {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }

    static void align(std::string &bytes, std::size_t boundary)
    {
        while (bytes.size() % boundary != 0)
            bytes += '\0';
    }

    static void putWord(std::string &bytes, std::uint32_t value)
    {
        align(bytes, 4);
        bytes.append(reinterpret_cast<const char *>(&value), 4);
    }

    // A method return to serial with one argument of that type ("s" or "b").
    static std::string reply(std::uint32_t serial, char type, const std::string &text, bool truth)
    {
        std::string body;
        if (type == 's') {
            putWord(body, std::uint32_t(text.size()));
            body += text + '\0';
        } else {
            putWord(body, truth ? 1 : 0);
        }
        std::string fields;
        fields += char(5); // the reply serial
        fields += std::string("\1u\0", 3);
        putWord(fields, serial);
        align(fields, 8);
        fields += char(8); // the signature
        fields += std::string("\1g\0", 3);
        fields += std::string {char(1), type, '\0'};
        std::string message {'l', char(2), char(0), char(1)};
        putWord(message, std::uint32_t(body.size()));
        putWord(message, 1000 + serial);
        putWord(message, std::uint32_t(fields.size()));
        message += fields;
        align(message, 8);
        return message + body;
    }

    // An answer to serial without body: an error, or a reply whose fields end in a destination
    // of that many characters and whose fields' length is declared 4 bytes longer.
    static std::string answerWithoutBody(
        std::uint32_t serial, bool error, std::optional<std::size_t> destination)
    {
        std::string fields;
        fields += char(5); // the reply serial
        fields += std::string("\1u\0", 3);
        putWord(fields, serial);
        std::size_t overlong = 0;
        if (error) {
            align(fields, 8);
            fields += char(4); // the error's name
            fields += std::string("\1s\0", 3);
            const std::string name = "org.freedesktop.DBus.Error.AccessDenied";
            putWord(fields, std::uint32_t(name.size()));
            fields += name + '\0';
        } else if (destination) {
            align(fields, 8);
            fields += char(6); // the destination
            fields += std::string("\1s\0", 3);
            putWord(fields, std::uint32_t(*destination));
            fields += std::string(*destination, 'x') + '\0';
            overlong = 4;
        }
        std::string message {'l', char(error ? 3 : 2), char(0), char(1)};
        putWord(message, 0);
        putWord(message, 1000 + serial);
        putWord(message, std::uint32_t(fields.size() + overlong));
        message += fields;
        align(message, 8);
        return message;
    }

    // The member a method call names, and its serial; the calls' first argument, a string.
    static std::string member(const std::string &bytes, std::size_t fieldsEnd)
    {
        for (std::size_t at = 16; at < fieldsEnd;) {
            at = (at + 7) / 8 * 8;
            const char code = bytes[at];
            const char type = bytes[at + 2];
            at += 4;
            if (type == 'g') {
                at += 1 + std::size_t(static_cast<unsigned char>(bytes[at])) + 1;
                continue;
            }
            at = (at + 3) / 4 * 4;
            const std::uint32_t length = word(bytes, at);
            if (code == 3)
                return bytes.substr(at + 4, length);
            at += 4 + (type == 'u' ? 0 : length + 1);
        }
        return {};
    }

    void answer(int client, const std::string &bytes)
    {
        std::this_thread::sleep_for(m_script.delay);
        ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    void serve()
    {
        while (m_socket.readable(m_socket.socket())) {
            const int client = ::accept4(m_socket.socket(), nullptr, nullptr, SOCK_CLOEXEC);
            if (m_script.behaviour == Behaviour::Refuses) {
                ::close(client);
                continue;
            }
            std::string received;
            bool authenticated = false;
            while (m_socket.readable(client)) {
                char chunk[4096];
                const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
                if (got <= 0)
                    break;
                received.append(chunk, std::size_t(got));
                if (m_script.behaviour == Behaviour::Silent)
                    continue;
                if (!authenticated) {
                    const std::size_t end = received.find("\r\n");
                    if (end == std::string::npos)
                        continue;
                    received.erase(0, end + 2);
                    answer(client, m_script.authentication);
                    authenticated = true;
                }
                if (received.starts_with("BEGIN\r\n"))
                    received.erase(0, 7);
                while (received.size() >= 16 && received[0] == 'l') {
                    const std::size_t fieldsEnd = 16 + word(received, 12);
                    const std::size_t size = (fieldsEnd + 7) / 8 * 8 + word(received, 4);
                    if (received.size() < size)
                        break;
                    const std::uint32_t serial = word(received, 8);
                    const std::string name = member(received, fieldsEnd);
                    received.erase(0, size);
                    if (name == "Hello"
                        && (m_script.helloFails || m_script.helloOverlongDestination))
                        answer(client,
                            answerWithoutBody(
                                serial, m_script.helloFails, m_script.helloOverlongDestination));
                    else if (name == "Hello")
                        answer(client, reply(serial, 's', ":1.1", false));
                    else if (name == "NameHasOwner")
                        answer(client, reply(serial, 'b', {}, m_script.accessibilityOwned));
                    else if (name == "GetAddress")
                        answer(client, reply(serial, 's', m_script.accessibilityAddress, false));
                }
            }
            ::close(client);
        }
    }

    Script m_script;
    ScriptedListener m_socket;
};
