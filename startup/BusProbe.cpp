#include "BusProbe.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int millisecondsLeft(BusProbe::Deadline deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

} // namespace

BusProbe::BusProbe(const std::string &addresses, Deadline deadline)
{
    // An address list libdbus refuses is no bus to it either.
    const auto names = buswire::unixSocketNames(addresses);
    if (!names) {
        m_probed = true;
        return;
    }
    for (const std::string &name : *names) {
        if (name.empty())
            return; // another transport, left to libdbus, which may connect there
        m_probed = true;
        if (connectTo(name, deadline))
            break;
    }
    if (m_socket < 0 || !authenticate(deadline))
        return;
    const auto hello = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "Hello", std::nullopt, deadline);
    m_answered = hello && hello->kind == buswire::Kind::MethodReturn;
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
    buswire::AuthenticationReply reply;
    while ((reply = buswire::authenticationReply(m_received)).verdict
        == buswire::Authentication::Incomplete) {
        if (!receiveMore(deadline))
            return false;
    }
    m_received.erase(0, reply.length);
    return reply.verdict == buswire::Authentication::Accepted && sendAll("BEGIN\r\n", deadline);
}

std::optional<buswire::Message> BusProbe::call(const std::string &destination,
    const std::string &path, const std::string &interface, const std::string &member,
    const std::optional<std::string> &argument, Deadline deadline)
{
    const std::uint32_t serial = ++m_serial;
    if (!sendAll(
            buswire::methodCall(serial, destination, path, interface, member, argument), deadline))
        return std::nullopt;

    // Messages in turn (the bus may send signals first, NameAcquired after Hello) until the
    // reply to this call.
    for (;;) {
        buswire::Received received;
        while ((received = buswire::firstMessage(m_received)).framing == buswire::Framing::Whole) {
            m_received.erase(0, received.length);
            const buswire::Message &message = received.message;
            if ((message.kind == buswire::Kind::MethodReturn
                    || message.kind == buswire::Kind::Error)
                && message.replySerial == serial)
                return message;
        }
        if (received.framing == buswire::Framing::Malformed || !receiveMore(deadline))
            return std::nullopt;
    }
}

std::optional<bool> BusProbe::nameHasOwner(const std::string &name, Deadline deadline)
{
    const auto reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", name, deadline);
    if (!reply || reply->kind != buswire::Kind::MethodReturn)
        return std::nullopt;
    return buswire::booleanArgument(*reply);
}

std::optional<std::string> BusProbe::accessibilityBusAddress(Deadline deadline)
{
    const auto reply = call(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", std::nullopt, deadline);
    if (!reply || reply->kind != buswire::Kind::MethodReturn)
        return std::nullopt;
    return buswire::stringArgument(*reply);
}
