#include "outside/common/SdkWorker.h"

#include <algorithm>
#include <exception>

#include "engine/platform/PlatformLog.h"

namespace outside {

SdkWorker::SdkWorker(std::string name)
    : name_(std::move(name)), thread_([this](std::stop_token stop) { Work(stop); }) {}

SdkWorker::~SdkWorker() {
    thread_.request_stop();
    wake_.notify_all();
}

void SdkWorker::PostAfter(double delaySeconds, std::function<void()> task) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(std::pair{due, posted_++}, std::move(task));
    }
    wake_.notify_all();
}

void SdkWorker::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (tasks_.empty()) {
            wake_.wait(lock, stop, [this] { return !tasks_.empty(); });
            continue;
        }
        const auto next = tasks_.begin();
        const auto due = next->first.first;
        if (Clock::now() < due) {
            // A new task may be due sooner: any post wakes the wait.
            wake_.wait_until(lock, stop, due, [this, count = posted_] { return posted_ != count; });
            continue;
        }
        auto task = std::move(next->second);
        tasks_.erase(next);
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            // A real SDK's thread would not die of a subscriber's fault either.
            engine::LogError(name_, std::string("a callback threw: ") + e.what());
        }
        lock.lock();
    }
}

}  // namespace outside
