#include "HeldErrorOutput.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

namespace {

std::atomic<int> &savedError()
{
    static std::atomic<int> fd {-1};
    return fd;
}

std::thread &reader()
{
    static std::thread thread;
    return thread;
}

std::string &held()
{
    static std::string text;
    return text;
}

// Standard error as it was; true if it was held.
bool restore()
{
    const int saved = savedError().exchange(-1);
    if (saved < 0)
        return false;
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    return true;
}

} // namespace

namespace held_error_output {

void hold()
{
    int ends[2];
    if (savedError() >= 0 || ::pipe(ends) != 0)
        return;
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    if (saved < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        if (saved >= 0)
            ::close(saved);
        return;
    }
    ::close(ends[1]);
    savedError() = saved;
    // Read as it is written, so that no writer waits on a full pipe; the pipe ends when standard
    // error is restored.
    reader() = std::thread([from = ends[0]] {
        char buffer[4096];
        for (ssize_t got; (got = ::read(from, buffer, sizeof buffer)) != 0;) {
            if (got > 0)
                held().append(buffer, std::size_t(got));
        }
        ::close(from);
    });
}

void release()
{
    if (!restore())
        return;
    reader().join();
    const std::string text = std::exchange(held(), {});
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
    std::fwrite(safe.data(), 1, safe.size(), stderr);
}

void drop()
{
    // Not joined: the program ends next, and a library may still hold a copy of the pipe.
    if (restore() && reader().joinable())
        reader().detach();
}

} // namespace held_error_output

#else

namespace held_error_output {

void hold() { }
void release() { }
void drop() { }

} // namespace held_error_output

#endif
