#include "StartWatchdog.h"

#include "HeldErrorOutput.h"
#include "UserNotice.h"

#include <cstdlib>
#include <utility>

StartWatchdog::StartWatchdog(std::chrono::seconds patience, std::string line)
    : watcher([this, patience, line = std::move(line)] {
        std::unique_lock lock(mutex);
        if (stopped.wait_for(lock, patience, [this] { return done; }))
            return;
        held_error_output::drop();
        tellUser(line);
        std::_Exit(1);
    })
{ }

StartWatchdog::~StartWatchdog()
{
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    stopped.notify_one();
    watcher.join();
}
