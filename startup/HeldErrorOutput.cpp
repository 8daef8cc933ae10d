#include "HeldErrorOutput.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// One hold: what the reader took from the pipe so far, and whether the pipe has ended. The
// reader shares it, and may outlive the hold when a library keeps a copy of the pipe.
struct Held
{
    std::mutex lock;
    std::condition_variable ended;
    std::string text;
    bool done = false;
};

struct Holding
{
    std::mutex lock;
    int savedError = -1;
    std::shared_ptr<Held> held;
    std::thread reader;
};

Holding &holding()
{
    static Holding state;
    return state;
}

// Standard error as it was, and the hold that ended with it (none if nothing was held).
std::pair<std::shared_ptr<Held>, std::thread> restore()
{
    Holding &state = holding();
    int saved = -1;
    std::pair<std::shared_ptr<Held>, std::thread> ended;
    {
        const std::lock_guard lock(state.lock);
        saved = std::exchange(state.savedError, -1);
        ended = {std::move(state.held), std::move(state.reader)};
    }
    if (saved >= 0) {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return ended;
}

// Control characters shown as "?": line ends and tabs are kept.
std::string madeSafe(const std::string &text)
{
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            safe += '?'; // a control character of the C1 set, in UTF-8
            ++i;
        } else if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) {
            safe += '?';
        } else {
            safe += text[i];
        }
    }
    return safe;
}

} // namespace

namespace held_error_output {

void hold()
{
    Holding &state = holding();
    int ends[2];
    // A program started with standard error closed holds nothing: the pipe would take its place.
    if (::fcntl(STDERR_FILENO, F_GETFD) < 0 || ::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const std::lock_guard lock(state.lock);
    std::fflush(stderr);
    const int saved = state.savedError < 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (saved < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        if (saved >= 0)
            ::close(saved);
        return;
    }
    ::close(ends[1]);
    state.savedError = saved;
    state.held = std::make_shared<Held>();
    // Read as it is written, so that no writer waits on a full pipe; the pipe ends when standard
    // error is restored.
    state.reader = std::thread([from = ends[0], held = state.held] {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(from, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            const std::lock_guard lock(held->lock);
            held->text.append(buffer, std::size_t(got));
        }
        ::close(from);
        const std::lock_guard lock(held->lock);
        held->done = true;
        held->ended.notify_all();
    });
}

void release()
{
    auto [held, reader] = restore();
    if (!held)
        return;
    // The pipe ends as soon as standard error is restored, unless a library kept a copy of it:
    // what came by then is written out, and the reader is left to that copy.
    std::string text;
    bool ended = false;
    {
        std::unique_lock lock(held->lock);
        ended = held->ended.wait_for(
            lock, std::chrono::milliseconds(200), [&held = *held] { return held.done; });
        text = std::exchange(held->text, {});
    }
    if (ended)
        reader.join();
    else
        reader.detach();
    const std::string safe = madeSafe(text);
    std::fwrite(safe.data(), 1, safe.size(), stderr);
}

void drop()
{
    // Not joined: the program ends next, and a library may still hold a copy of the pipe.
    auto [held, reader] = restore();
    if (reader.joinable())
        reader.detach();
}

} // namespace held_error_output

#else

namespace held_error_output {

void hold() { }
void release() { }
void drop() { }

} // namespace held_error_output

#endif
