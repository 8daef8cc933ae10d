#include "StartWatchdog.h"

#include "HeldErrorOutput.h"
#include "UserNotice.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// A display that answers at all answers a round trip in milliseconds, a busy one within a second.
constexpr std::chrono::seconds kAnswerWithin {2};

} // namespace

StartWatchdog::StartWatchdog(std::chrono::seconds patience, std::string line)
    : patience(patience)
    , watcher([this, line = std::move(line)] {
        std::unique_lock lock(mutex);
        for (;;) {
            if (stopped.wait_for(lock, this->patience, [this] { return done; }))
                return;
            if (!displayAnswered(lock))
                break;
        }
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

void StartWatchdog::askDisplay(std::function<bool()> ask)
{
    const std::lock_guard lock(mutex);
    answers = std::move(ask);
}

bool StartWatchdog::displayAnswered(std::unique_lock<std::mutex> &lock)
{
    if (!answers)
        return false;
    // Shared with the asking thread, which a display that never answers keeps for good: it is
    // left behind, and the program ends.
    struct Answer
    {
        std::mutex mutex;
        std::condition_variable given;
        bool known = false;
        bool answered = false;
    };
    const auto answer = std::make_shared<Answer>();
    std::thread([answer, ask = answers] {
        const bool answered = ask();
        const std::lock_guard lock(answer->mutex);
        answer->known = true;
        answer->answered = answered;
        answer->given.notify_one();
    }).detach();
    lock.unlock();
    std::unique_lock waiting(answer->mutex);
    const bool known = answer->given.wait_for(
        waiting, kAnswerWithin, [&answer = *answer] { return answer.known; });
    const bool answered = known && answer->answered;
    waiting.unlock();
    lock.lock();
    return answered || done;
}
