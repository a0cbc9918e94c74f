/*
 * Runs posted tasks one at a time on a thread of its own, ordered by due time. PostAfter queues a
 * task and wakes Work, which sleeps until the earliest task is due, runs it and looks again;
 * CatchUp lets a driven clock wait on idle_ until nothing due is left. The queue and the flags are
 * guarded by mutex_, which is released while a task runs.
 */
#include "outside/common/SdkWorker.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>

#include "engine/platform/PlatformLog.h"

namespace outside {

SdkWorker::SdkWorker(std::string name, std::shared_ptr<OutsideClock> clock)
    : name_(std::move(name)), clock_(std::move(clock)), thread_([this](std::stop_token stop) { Work(stop); }) {
    clock_->Attach(this);
}

SdkWorker::~SdkWorker() {
    // Detached first, so the clock no longer lists a worker that is stopping. The thread itself is
    // joined when thread_ is destroyed, after this body.
    clock_->Detach(this);
    thread_.request_stop();
    wake_.notify_all();
}

void SdkWorker::PostAfter(double delaySeconds, std::function<void()> task) {
    const double due = clock_->Now() + std::max(0.0, delaySeconds);
    {
        std::lock_guard lock(mutex_);
        // The counter breaks ties: two tasks due at 1.5 and posted as 3 and 4 run in that order,
        // and no two keys are equal.
        tasks_.emplace(std::pair{due, posted_++}, std::move(task));
    }
    wake_.notify_all();
}

bool SdkWorker::IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

void SdkWorker::RunDue() {
    // The worker would wait here for a task that only it can run.
    if (IsCurrent()) return;
    std::promise<void> done;
    // Due now and numbered last, this task sorts behind those already queued that are due by now,
    // so its turn means they have run.
    Post([&done] { done.set_value(); });
    done.get_future().wait();
}

void SdkWorker::CatchUp(double now) {
    // Notified under the lock, so a worker about to wait cannot miss the clock's move.
    std::unique_lock lock(mutex_);
    wake_.notify_all();
    idle_.wait(lock, [&] { return stopped_ || CaughtUp(now); });
}

bool SdkWorker::CaughtUp(double now) const {
    // A running task has already left the map, so an empty queue alone does not mean the work is
    // done.
    return !running_ && (tasks_.empty() || tasks_.begin()->first.first > now);
}

void SdkWorker::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        idle_.notify_all();
        if (tasks_.empty()) {
            wake_.wait(lock, stop, [this] { return !tasks_.empty(); });
            continue;
        }
        const auto next = tasks_.begin();
        const double due = next->first.first;
        const double now = clock_->Now();
        if (now < due) {
            // A new task may be due sooner: any post wakes the wait, as does a driven clock's move.
            const auto posted = posted_;
            auto woken = [this, posted, due] { return posted_ != posted || clock_->Now() >= due; };
            if (clock_->driven()) wake_.wait(lock, stop, woken);
            else
                wake_.wait_for(lock, stop, std::chrono::duration<double>(due - now), woken);
            continue;
        }
        auto task = std::move(next->second);
        tasks_.erase(next);
        running_ = true;
        // Unlocked so that the task can post to this same worker without a deadlock.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            // A real SDK's thread would not die of a subscriber's fault either.
            engine::LogError(name_, std::string("a callback threw: ") + e.what());
        }
        lock.lock();
        running_ = false;
    }
    // Tasks may remain in the queue after a stop; this flag lets a waiting CatchUp return all the
    // same.
    stopped_ = true;
    idle_.notify_all();
}

}  // namespace outside
