#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Bounds a wait the program cannot interrupt itself: connecting to a display blocks until the
// server answers, and a server that accepts the connection but never answers would leave the
// program waiting for good, silently. Unless destroyed within the time given, the watchdog tells
// the user its line (tellUser) and ends the program with status 1.
class StartWatchdog
{
public:
    StartWatchdog(std::chrono::seconds patience, std::string line);
    ~StartWatchdog();
    StartWatchdog(const StartWatchdog &) = delete;
    StartWatchdog &operator=(const StartWatchdog &) = delete;

private:
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    std::thread watcher;
};
