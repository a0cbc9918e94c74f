// The browser build's SdkWorker: the page runs no threads, so the tasks run on its event
// loop, each from a timer set for when it falls due, between frames. The SDK side still posts
// what they report to the main-thread dispatcher, which delivers it on a later frame, as on
// the desktop.
#include <algorithm>
#include <exception>

#include "engine/platform/EventLoop.h"
#include "engine/platform/PlatformLog.h"
#include "outside/common/SdkWorker.h"

namespace outside {

SdkWorker::SdkWorker(std::string name, std::shared_ptr<OutsideClock> clock)
    : name_(std::move(name)), clock_(std::move(clock)) {
    clock_->Attach(this);
}

SdkWorker::~SdkWorker() {
    clock_->Detach(this);
    engine::CancelEventLoopTasks(this);
}

void SdkWorker::PostAfter(double delaySeconds, std::function<void()> task) {
    const double delay = std::max(0.0, delaySeconds);
    tasks_.emplace(std::pair{clock_->Now() + delay, posted_++}, std::move(task));
    if (clock_->driven()) return;  // Advance runs them
    engine::RunOnEventLoop(delay, this, [this] { CatchUp(clock_->Now()); });
}

bool SdkWorker::IsCurrent() const { return running_; }

void SdkWorker::RunDue() { CatchUp(clock_->Now()); }

void SdkWorker::CatchUp(double now) {
    if (running_) return;  // a task that waits for its own worker: the rest run after it
    while (!tasks_.empty() && tasks_.begin()->first.first <= now) {
        const auto next = tasks_.begin();
        auto task = std::move(next->second);
        tasks_.erase(next);
        running_ = true;
        try {
            task();
        } catch (const std::exception& e) {
            // A real SDK's thread would not die of a subscriber's fault either.
            engine::LogError(name_, std::string("a callback threw: ") + e.what());
        }
        running_ = false;
    }
}

bool SdkWorker::CaughtUp(double now) const {
    return !running_ && (tasks_.empty() || tasks_.begin()->first.first > now);
}

}  // namespace outside
