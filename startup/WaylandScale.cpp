#include "WaylandScale.h"

#include "WaylandWire.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The few requests and events of the Wayland wire format (WaylandWire.h) that name the outputs
// and their scales.
constexpr std::uint32_t kDisplay = 1;
constexpr std::uint32_t kRegistry = 2;
constexpr std::uint16_t kDisplaySync = 0;
constexpr std::uint16_t kDisplayGetRegistry = 1;
constexpr std::uint16_t kDisplayError = 0;
constexpr std::uint16_t kRegistryBind = 0;
constexpr std::uint16_t kRegistryGlobal = 0;
constexpr std::uint16_t kCallbackDone = 0;
constexpr std::uint16_t kOutputScale = 3;
constexpr std::uint32_t kOutputScaleSince = 2;

class Message
{
public:
    Message(std::uint32_t object, std::uint16_t opcode)
        : m_words {object, opcode}
    { }

    Message &word(std::uint32_t value)
    {
        m_words.push_back(value);
        return *this;
    }

    Message &string(const std::string &text)
    {
        word(std::uint32_t(text.size() + 1));
        std::vector<std::uint32_t> padded((text.size() + 4) / 4, 0);
        std::memcpy(padded.data(), text.data(), text.size());
        m_words.insert(m_words.end(), padded.begin(), padded.end());
        return *this;
    }

    template <typename Connection> bool sendTo(Connection &connection)
    {
        m_words[1] |= std::uint32_t(m_words.size() * 4) << 16;
        return connection.send(m_words.data(), m_words.size() * 4);
    }

private:
    std::vector<std::uint32_t> m_words;
};

struct Output
{
    std::uint32_t name;
    std::uint32_t version;
};

class Connection
{
public:
    explicit Connection(const std::string &path)
        : m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
        , m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(500))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (m_socket < 0 || path.size() >= sizeof address.sun_path) {
            close();
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Without waiting: a compositor whose queue of connections is full (EAGAIN) takes none
        // now, and is taken as unreachable.
        if (::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            close();
    }
    ~Connection() { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool connected() const { return m_socket >= 0; }

    // Sends the bytes whole, waiting for the compositor to read them no longer than the deadline
    // (one that stops reading would otherwise hold the program for good).
    bool send(const void *data, std::size_t size)
    {
        const auto *bytes = static_cast<const char *>(data);
        std::size_t sent = 0;
        while (sent < size) {
            const ssize_t now
                = ::send(m_socket, bytes + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (now > 0) {
                sent += std::size_t(now);
                continue;
            }
            pollfd writable {m_socket, POLLOUT, 0};
            if (now == 0 || (errno != EAGAIN && errno != EINTR)
                || ::poll(&writable, 1, millisecondsLeft()) < 0)
                return false;
            if (millisecondsLeft() == 0)
                return false;
        }
        return true;
    }

    // Reads the events up to the "done" of the callback object, handing each to onEvent with
    // its object, opcode and argument words; false where the compositor closes the connection,
    // reports an error or does not answer in time.
    template <typename OnEvent> bool readUntilDone(std::uint32_t callback, OnEvent onEvent)
    {
        for (;;) {
            waylandwire::Received received;
            while ((received = waylandwire::firstEvent(m_buffer)).framing
                == waylandwire::Framing::Whole) {
                m_buffer.erase(
                    m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(received.length));
                const waylandwire::Event &event = received.event;
                if (event.object == kDisplay && event.opcode == kDisplayError)
                    return false;
                if (event.object == callback && event.opcode == kCallbackDone)
                    return true;
                onEvent(event.object, event.opcode, event.arguments);
            }
            if (received.framing == waylandwire::Framing::Malformed)
                return false;
            if (!receive())
                return false;
        }
    }

private:
    int millisecondsLeft() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            m_deadline - std::chrono::steady_clock::now());
        return left.count() > 0 ? int(left.count()) : 0;
    }

    bool receive()
    {
        pollfd readable {m_socket, POLLIN, 0};
        const int left = millisecondsLeft();
        if (left == 0 || ::poll(&readable, 1, left) != 1)
            return false;
        char chunk[4096];
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        if (got <= 0)
            return false;
        m_buffer.insert(m_buffer.end(), chunk, chunk + got);
        return true;
    }

    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    int m_socket;
    std::chrono::steady_clock::time_point m_deadline;
    std::vector<char> m_buffer;
};

std::string socketPath(const Environment &environment)
{
    const std::string display = environment("WAYLAND_DISPLAY");
    if (display.front() == '/')
        return display;
    return isSet(environment, "XDG_RUNTIME_DIR")
        ? std::string(environment("XDG_RUNTIME_DIR")) + '/' + display
        : std::string();
}

} // namespace

int largestWaylandScale(const Environment &environment)
{
    // A socket handed over in WAYLAND_SOCKET serves one connection, Qt's.
    if (!isSet(environment, "WAYLAND_DISPLAY") || isSet(environment, "WAYLAND_SOCKET"))
        return 1;
    const std::string path = socketPath(environment);
    if (path.empty())
        return 1;
    Connection connection(path);
    if (!connection.connected())
        return 1;

    std::uint32_t nextId = kRegistry;
    std::uint32_t callback = ++nextId;
    if (!Message(kDisplay, kDisplayGetRegistry).word(kRegistry).sendTo(connection)
        || !Message(kDisplay, kDisplaySync).word(callback).sendTo(connection))
        return 1;
    std::vector<Output> outputs;
    const bool listed = connection.readUntilDone(callback,
        [&outputs](std::uint32_t object, std::uint16_t opcode,
            const std::vector<std::uint32_t> &arguments) {
            if (object == kRegistry && opcode == kRegistryGlobal
                && waylandwire::globalInterface(arguments) == "wl_output")
                outputs.push_back({arguments.front(), arguments.back()});
        });
    if (!listed)
        return 1;

    std::vector<std::uint32_t> outputIds;
    for (const Output &output : outputs) {
        if (output.version < kOutputScaleSince)
            continue;
        outputIds.push_back(++nextId);
        if (!Message(kRegistry, kRegistryBind)
                 .word(output.name)
                 .string("wl_output")
                 .word(kOutputScaleSince)
                 .word(outputIds.back())
                 .sendTo(connection))
            return 1;
    }
    if (outputIds.empty())
        return 1;
    callback = ++nextId;
    if (!Message(kDisplay, kDisplaySync).word(callback).sendTo(connection))
        return 1;
    int largest = 1;
    connection.readUntilDone(callback,
        [&outputIds, &largest](std::uint32_t object, std::uint16_t opcode,
            const std::vector<std::uint32_t> &arguments) {
            if (opcode == kOutputScale && !arguments.empty()
                && std::find(outputIds.begin(), outputIds.end(), object) != outputIds.end())
                largest = std::max(largest, int(std::int32_t(arguments.front())));
        });
    return largest;
}
