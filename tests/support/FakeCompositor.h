#pragma once

// A Wayland compositor that speaks as much of the wire format as the scale probe asks for, on a
// socket of its own, and behaves as scripted: it lists its outputs and reports their scales, or
// never answers, or keeps its queue of connections full, or lists many outputs and then stops
// reading.

#include "ScriptedListener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

class FakeCompositor
{
public:
    enum class Behaviour { Answers, Silent, FullQueue, StopsReading };
    struct Output
    {
        std::uint32_t version;
        std::int32_t scale;
    };

    // Listens at path, which may fill sun_path without a closing zero (108 bytes).
    FakeCompositor(const std::string &path, Behaviour behaviour, std::vector<Output> outputs)
        : m_behaviour(behaviour)
        , m_outputs(std::move(outputs))
        , m_socket(path,
              behaviour == Behaviour::FullQueue ? ScriptedListener::Queue::Full
                                                : ScriptedListener::Queue::Served)
    {
        if (behaviour != Behaviour::FullQueue)
            m_socket.serve([this] { serve(); });
    }

    bool bound() const { return m_socket.bound(); }

private:
    static void put(std::vector<std::uint32_t> &words, std::uint32_t object, std::uint16_t opcode,
        const std::vector<std::uint32_t> &arguments)
    {
        words.push_back(object);
        words.push_back(std::uint32_t((8 + arguments.size() * 4) << 16) | opcode);
        words.insert(words.end(), arguments.begin(), arguments.end());
    }

    static bool sendAll(int socket, const std::vector<std::uint32_t> &words)
    {
        const auto *bytes = reinterpret_cast<const char *>(words.data());
        std::size_t sent = 0;
        while (sent < words.size() * 4) {
            const ssize_t now = ::send(socket, bytes + sent, words.size() * 4 - sent, MSG_NOSIGNAL);
            if (now <= 0)
                return false;
            sent += std::size_t(now);
        }
        return true;
    }

    void serve()
    {
        if (!m_socket.readable(m_socket.socket()))
            return;
        const int client = ::accept4(m_socket.socket(), nullptr, nullptr, SOCK_CLOEXEC);
        std::vector<char> buffer;
        std::uint32_t registry = 0;
        bool listed = false;
        std::map<std::uint32_t, std::int32_t> bound; // an output's object: its scale
        while (m_behaviour != Behaviour::Silent && m_socket.readable(client)) {
            char chunk[4096];
            const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            buffer.insert(buffer.end(), chunk, chunk + got);
            std::vector<std::uint32_t> reply;
            while (buffer.size() >= 8) {
                std::uint32_t header[2];
                std::memcpy(header, buffer.data(), 8);
                const std::size_t size = header[1] >> 16;
                if (size < 8 || buffer.size() < size)
                    break;
                std::vector<std::uint32_t> arguments((size - 8) / 4);
                std::memcpy(arguments.data(), buffer.data() + 8, size - 8);
                buffer.erase(buffer.begin(), buffer.begin() + std::ptrdiff_t(size));
                const auto opcode = header[1] & 0xffff;
                if (header[0] == 1 && opcode == 1) {
                    registry = arguments.at(0);
                } else if (header[0] == registry && opcode == 0) {
                    // bind(name, interface, version, id): the id is the last word.
                    bound[arguments.back()] = m_outputs.at(arguments.front() - 1).scale;
                } else if (header[0] == 1 && opcode == 0) {
                    if (!listed) {
                        for (std::uint32_t name = 1; name <= m_outputs.size(); ++name) {
                            // "wl_output" and its closing zero, padded to three words.
                            std::vector<std::uint32_t> global {name, 10, 0, 0, 0};
                            std::memcpy(&global[2], "wl_output", 10);
                            global.push_back(m_outputs[name - 1].version);
                            put(reply, registry, 0, global);
                        }
                        listed = true;
                    } else {
                        for (const auto &[object, scale] : bound)
                            put(reply, object, 3, {std::uint32_t(scale)});
                    }
                    put(reply, arguments.at(0), 0, {0});
                }
            }
            if (!reply.empty() && !sendAll(client, reply))
                break;
            if (listed && m_behaviour == Behaviour::StopsReading) {
                while (!m_socket.stopped())
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        while (!m_socket.stopped())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(client);
    }

    Behaviour m_behaviour;
    std::vector<Output> m_outputs;
    ScriptedListener m_socket;
};
