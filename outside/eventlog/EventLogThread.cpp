// The desktop's writer: a thread of the log that commits the queue in batches.
#include "outside/eventlog/EventLog.h"

namespace outside {

void EventLog::StartWriter() {
    thread_ = std::jthread([this](std::stop_token stop) { Write(stop); });
}

void EventLog::StopWriter() { thread_.request_stop(); }

void EventLog::WakeWriter() { wake_.notify_all(); }

bool EventLog::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = appended_;
    ++flushers_;
    wake_.notify_all();
    const bool done = written_.wait_for(lock, limit, [&] { return acknowledged_ >= target; });
    --flushers_;
    return done;
}

void EventLog::Write(std::stop_token stop) {
    std::vector<LoggedEvent> batch;
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(lock, stop, [&] { return !waiting_.empty(); })) break;
        // Gathering for a moment turns a burst of events into one transaction.
        if (flushers_ == 0) wake_.wait_for(lock, stop, options_.batchWindow, [&] { return flushers_ > 0; });
        batch.swap(waiting_);
        lock.unlock();
        const bool committed = Commit(batch);
        lock.lock();
        Settle(batch, committed);
        if (!committed) wake_.wait_for(lock, stop, options_.retryDelay, [] { return false; });
    }
}

}  // namespace outside
