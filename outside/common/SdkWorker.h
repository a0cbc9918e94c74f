#pragma once
// The one thread of an outside SDK's substitute: it runs posted tasks when they fall due on
// its clock, in due order (posting order among equals), as the real SDKs call back from their
// own threads.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "outside/common/OutsideClock.h"

namespace outside {

class SdkWorker {
public:
    explicit SdkWorker(std::string name, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());
    /// Stops the thread after the task running now; tasks not yet run are dropped. Owners
    /// keep the worker as their last member, so it stops before what its tasks touch goes.
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    /// Runs `task` on the worker `delaySeconds` from now on its clock (negative counts as 0). Any thread.
    void PostAfter(double delaySeconds, std::function<void()> task);
    void Post(std::function<void()> task) { PostAfter(0, std::move(task)); }

    /// Returns once every task due by now has run: an owner calls it before it goes, so what
    /// it was handed last is not dropped. Not from the worker's own thread.
    void RunDue();

    /// Whether the caller is this worker's thread.
    bool IsCurrent() const;
    const std::string& name() const { return name_; }

private:
    friend class OutsideClock;
    void Work(std::stop_token stop);
    /// Returns once every task due by `now` has run (a driven clock has just moved there).
    void CatchUp(double now);
    bool CaughtUp(double now) const;

    std::string name_;
    std::shared_ptr<OutsideClock> clock_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any idle_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t posted_ = 0;
    bool running_ = false;
    bool stopped_ = false;
    std::jthread thread_;  // last: it starts once the queue exists
};

}  // namespace outside
