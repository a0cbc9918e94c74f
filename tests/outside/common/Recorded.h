#pragma once
// What an outside SDK's callbacks delivered, with the thread each ran on and when.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace outsidetest {

template <class T>
class Recorded {
public:
    using Clock = std::chrono::steady_clock;
    struct Call {
        T value;
        std::thread::id thread;
        Clock::time_point at;
    };

    void Add(T value) {
        std::lock_guard lock(mutex_);
        calls_.push_back({std::move(value), std::this_thread::get_id(), Clock::now()});
        arrived_.notify_all();
    }
    std::function<void(T)> Callback() {
        return [this](T value) { Add(std::move(value)); };
    }
    bool WaitFor(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, limit, [&] { return calls_.size() >= count; });
    }
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    /// The first call, once it has arrived (the test fails its wait otherwise).
    Call First() {
        WaitFor(1);
        auto all = calls();
        return all.empty() ? Call{} : all.front();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Call> calls_;
};

/// Seconds from `since` to `call`.
template <class Call>
double SecondsAfter(std::chrono::steady_clock::time_point since, const Call& call) {
    return std::chrono::duration<double>(call.at - since).count();
}

}  // namespace outsidetest
