#include "BusProbe.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The D-Bus wire format of the few messages the probe sends: little-endian, a fixed header of
// 12 bytes, then an array of header fields (each aligned to 8: a code, a signature, a value),
// padding to 8, then the body.
constexpr char kLittleEndian = 'l';
constexpr char kMethodCall = 1;
constexpr char kMethodReturn = 2;
constexpr char kError = 3;
constexpr char kProtocolVersion = 1;
constexpr char kFieldPath = 1;
constexpr char kFieldInterface = 2;
constexpr char kFieldMember = 3;
constexpr char kFieldReplySerial = 5;
constexpr char kFieldDestination = 6;
constexpr char kFieldSignature = 8;
// Far beyond any reply the probe asks for; a length past it is no bus speaking.
constexpr std::uint32_t kLongestPart = 1 << 20;

class Marshaller
{
public:
    void align(std::size_t boundary)
    {
        while (m_bytes.size() % boundary != 0)
            m_bytes += '\0';
    }
    void byte(char value) { m_bytes += value; }
    void word(std::uint32_t value)
    {
        align(4);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += char((value >> shift) & 0xff);
    }
    void string(const std::string &text)
    {
        word(std::uint32_t(text.size()));
        m_bytes += text;
        m_bytes += '\0';
    }
    void signature(const std::string &text)
    {
        byte(char(text.size()));
        m_bytes += text;
        m_bytes += '\0';
    }
    void field(char code, const std::string &type, const std::string &value)
    {
        align(8);
        byte(code);
        signature(type);
        if (type == "g")
            signature(value);
        else
            string(value);
    }
    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads the words of a message in the byte order it names.
struct Reader
{
    const std::string &bytes;
    bool bigEndian;

    std::uint32_t word(std::size_t at) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = std::uint32_t(static_cast<unsigned char>(bytes[at + std::size_t(i)]));
            value |= byte << (bigEndian ? 8 * (3 - i) : 8 * i);
        }
        return value;
    }
};

std::size_t aligned(std::size_t at, std::size_t boundary)
{
    return (at + boundary - 1) / boundary * boundary;
}

// An address's value with its %-escapes undone.
std::string unescaped(const std::string &value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            text += char(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

// A Unix socket's address from one entry of a D-Bus address list: its path, or its abstract
// name after a zero byte; empty for another transport.
std::string unixSocketName(const std::string &entry)
{
    constexpr std::string_view kUnix = "unix:";
    if (!entry.starts_with(kUnix))
        return {};
    std::size_t at = kUnix.size();
    while (at < entry.size()) {
        const std::size_t end = std::min(entry.find(',', at), entry.size());
        const std::string pair = entry.substr(at, end - at);
        if (pair.starts_with("path="))
            return unescaped(pair.substr(5));
        if (pair.starts_with("abstract="))
            return '\0' + unescaped(pair.substr(9));
        at = end + 1;
    }
    return {};
}

int millisecondsLeft(BusProbe::Deadline deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

} // namespace

struct BusProbe::Reply
{
    bool error;
    std::string body;
    bool bigEndian;
};

BusProbe::BusProbe(const std::string &addresses, Deadline deadline)
{
    std::size_t at = 0;
    while (at < addresses.size() && m_socket < 0) {
        const std::size_t end = std::min(addresses.find(';', at), addresses.size());
        const std::string entry = addresses.substr(at, end - at);
        at = end + 1;
        if (entry.empty())
            continue;
        const std::string name = unixSocketName(entry);
        if (name.empty())
            return; // another transport, left to libdbus, which may connect there
        m_probed = true;
        connectTo(name, deadline);
    }
    if (m_socket < 0 || !authenticate(deadline))
        return;
    const auto hello = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "Hello", std::nullopt, deadline);
    m_answered = hello && !hello->error;
}

BusProbe::~BusProbe()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool BusProbe::connectTo(const std::string &name, Deadline deadline)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path needs its closing zero in the address, an abstract name has none.
    const bool abstract = name.front() == '\0';
    if (name.size() + (abstract ? 0 : 1) > sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.data(), name.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    // A listener whose queue is full takes no connection now (EAGAIN), where libdbus would wait
    // for it for good: tried again until the deadline.
    for (;;) {
        if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
            m_socket = socket;
            return true;
        }
        if (errno != EAGAIN || millisecondsLeft(deadline) == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(socket);
    return false;
}

bool BusProbe::sendAll(const std::string &bytes, Deadline deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = ::send(
            m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (now > 0) {
            sent += std::size_t(now);
            continue;
        }
        if (now < 0 && errno == EINTR)
            continue;
        pollfd writable {m_socket, POLLOUT, 0};
        if (now == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)
            || ::poll(&writable, 1, millisecondsLeft(deadline)) != 1)
            return false;
    }
    return true;
}

bool BusProbe::receiveMore(Deadline deadline)
{
    pollfd readable {m_socket, POLLIN, 0};
    const int ready = ::poll(&readable, 1, millisecondsLeft(deadline));
    if (ready != 1)
        return false;
    char chunk[4096];
    const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got <= 0)
        return got < 0 && (errno == EAGAIN || errno == EINTR);
    m_received.append(chunk, std::size_t(got));
    return true;
}

bool BusProbe::authenticate(Deadline deadline)
{
    std::string hexUser;
    for (const char digit : std::to_string(::geteuid())) {
        constexpr char kHex[] = "0123456789abcdef";
        hexUser += kHex[static_cast<unsigned char>(digit) >> 4];
        hexUser += kHex[static_cast<unsigned char>(digit) & 0xf];
    }
    if (!sendAll(std::string(1, '\0') + "AUTH EXTERNAL " + hexUser + "\r\n", deadline))
        return false;
    std::size_t end;
    while ((end = m_received.find("\r\n")) == std::string::npos) {
        if (m_received.size() > 4096 || !receiveMore(deadline))
            return false;
    }
    const bool accepted = m_received.starts_with("OK ");
    m_received.erase(0, end + 2);
    return accepted && sendAll("BEGIN\r\n", deadline);
}

std::optional<BusProbe::Reply> BusProbe::call(const std::string &destination,
    const std::string &path, const std::string &interface, const std::string &member,
    const std::optional<std::string> &argument, Deadline deadline)
{
    Marshaller body;
    if (argument)
        body.string(*argument);
    Marshaller fields;
    fields.field(kFieldPath, "o", path);
    fields.field(kFieldInterface, "s", interface);
    fields.field(kFieldMember, "s", member);
    fields.field(kFieldDestination, "s", destination);
    if (argument)
        fields.field(kFieldSignature, "g", "s");
    const std::uint32_t serial = ++m_serial;
    Marshaller message;
    for (const char byte : {kLittleEndian, kMethodCall, char(0), kProtocolVersion})
        message.byte(byte);
    message.word(std::uint32_t(body.bytes().size()));
    message.word(serial);
    message.word(std::uint32_t(fields.bytes().size()));
    std::string bytes = message.bytes() + fields.bytes();
    bytes.append(aligned(bytes.size(), 8) - bytes.size(), '\0');
    if (!sendAll(bytes + body.bytes(), deadline))
        return std::nullopt;

    // Messages in turn (the bus may send signals first, NameAcquired after Hello) until the
    // reply to this call.
    for (;;) {
        while (m_received.size() >= 16) {
            const Reader reader {m_received, m_received[0] == 'B'};
            const std::uint32_t bodyLength = reader.word(4);
            const std::uint32_t fieldsLength = reader.word(12);
            if (bodyLength > kLongestPart || fieldsLength > kLongestPart)
                return std::nullopt;
            const std::size_t headerEnd = aligned(16 + fieldsLength, 8);
            if (m_received.size() < headerEnd + bodyLength)
                break;
            std::optional<std::uint32_t> replySerial;
            for (std::size_t at = 16; at + 4 <= 16 + fieldsLength;) {
                at = aligned(at, 8);
                const char code = m_received[at];
                const std::size_t typeLength = static_cast<unsigned char>(m_received[at + 1]);
                const char type = m_received[at + 2];
                at += 3 + typeLength;
                if (typeLength != 1 || at + 4 > 16 + fieldsLength)
                    break;
                if (type == 'u') {
                    at = aligned(at, 4);
                    if (code == kFieldReplySerial)
                        replySerial = reader.word(at);
                    at += 4;
                } else if (type == 's' || type == 'o') {
                    at = aligned(at, 4);
                    at += 4 + reader.word(at) + 1;
                } else if (type == 'g') {
                    at += 1 + static_cast<unsigned char>(m_received[at]) + 1;
                } else {
                    return std::nullopt;
                }
            }
            const char kind = m_received[1];
            Reply reply {
                kind == kError, m_received.substr(headerEnd, bodyLength), reader.bigEndian};
            m_received.erase(0, headerEnd + bodyLength);
            if ((kind == kMethodReturn || kind == kError) && replySerial == serial)
                return reply;
        }
        if (!receiveMore(deadline))
            return std::nullopt;
    }
}

std::optional<bool> BusProbe::nameHasOwner(const std::string &name, Deadline deadline)
{
    const auto reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", name, deadline);
    if (!reply || reply->error || reply->body.size() < 4)
        return std::nullopt;
    return Reader {reply->body, reply->bigEndian}.word(0) != 0;
}

std::optional<std::string> BusProbe::accessibilityBusAddress(Deadline deadline)
{
    const auto reply = call(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", std::nullopt, deadline);
    if (!reply || reply->error || reply->body.size() < 4)
        return std::nullopt;
    const std::uint32_t length = Reader {reply->body, reply->bigEndian}.word(0);
    if (reply->body.size() < 4 + std::size_t(length))
        return std::nullopt;
    return reply->body.substr(4, length);
}
