#pragma once

// The socket of a scripted stand-in for a server: it listens at a path and either keeps its queue
// of connections full (connections nobody accepts, until the queue takes no more) or serves on a
// thread of its own until it is taken down. The stand-in holds it as its last member, so the
// thread has ended before the rest of the stand-in goes.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class ScriptedListener
{
public:
    enum class Queue { Served, Full };

    // Listens at path, which may fill sun_path without a closing zero (108 bytes), or at the
    // abstract name after path's leading zero byte (its length is part of the name).
    ScriptedListener(const std::string &path, Queue queue)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::size_t size = std::min(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.data(), size);
        const auto length = socklen_t(!path.empty() && path.front() == '\0'
                ? offsetof(sockaddr_un, sun_path) + size
                : sizeof address);
        const auto *named = reinterpret_cast<sockaddr *>(&address);
        const bool full = queue == Queue::Full;
        m_bound = ::bind(m_listener, named, length) == 0 && ::listen(m_listener, full ? 0 : 4) == 0;
        for (int i = 0; full && i < 16; ++i) {
            const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            m_waiting.push_back(waiting);
            if (::connect(waiting, named, length) != 0)
                break;
        }
    }

    ~ScriptedListener()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const int socket : m_waiting)
            ::close(socket);
        ::close(m_listener);
    }

    ScriptedListener(const ScriptedListener &) = delete;
    ScriptedListener &operator=(const ScriptedListener &) = delete;

    bool bound() const { return m_bound; }
    int socket() const { return m_listener; }
    bool stopped() const { return m_stop; }

    // Runs serve on the listener's thread.
    void serve(std::function<void()> serve) { m_thread = std::thread(std::move(serve)); }

    // Waits until the socket has something to read (true), or the listener is taken down.
    bool readable(int socket) const
    {
        pollfd ready {socket, POLLIN, 0};
        while (!m_stop) {
            if (::poll(&ready, 1, 20) == 1)
                return true;
        }
        return false;
    }

private:
    int m_listener = -1;
    bool m_bound = false;
    std::vector<int> m_waiting;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
