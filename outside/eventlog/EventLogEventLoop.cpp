// The browser's writer: the page runs no threads, so the queue is committed from a timer on
// its event loop a batch window after the first event of a burst, or at once on Flush.
#include <chrono>

#include "engine/platform/EventLoop.h"
#include "outside/eventlog/EventLog.h"

namespace outside {

void EventLog::StartWriter() {}

void EventLog::StopWriter() { engine::CancelEventLoopTasks(this); }

void EventLog::WakeWriter() {
    if (writeScheduled_) return;
    writeScheduled_ = true;
    engine::RunOnEventLoop(std::chrono::duration<double>(options_.batchWindow).count(), this, [this] {
        writeScheduled_ = false;
        Write({});
    });
}

bool EventLog::Flush(std::chrono::milliseconds) {
    Write({});
    return acknowledged_ >= appended_;
}

void EventLog::Write(std::stop_token) {
    if (waiting_.empty()) return;
    std::vector<LoggedEvent> batch;
    batch.swap(waiting_);
    const bool committed = Commit(batch);
    Settle(batch, committed);
    if (!committed && !writeScheduled_) {
        writeScheduled_ = true;
        engine::RunOnEventLoop(std::chrono::duration<double>(options_.retryDelay).count(), this, [this] {
            writeScheduled_ = false;
            Write({});
        });
    }
}

}  // namespace outside
