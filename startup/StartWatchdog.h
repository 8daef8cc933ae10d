#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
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

    // From now on the display is asked at the end of each time given, and one that answers within
    // two seconds keeps the program running for another: what holds the first window then is not
    // the display (a library's blocking call, a busy machine). answers may block; it runs on a
    // thread of its own.
    void askDisplay(std::function<bool()> answers);

private:
    bool displayAnswered(std::unique_lock<std::mutex> &lock);

    std::chrono::seconds patience;
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    std::function<bool()> answers;
    std::thread watcher;
};
