/*
 * Queues events in memory and commits them to the log file in batches. Append adds to waiting_ and
 * wakes the writer, which takes the queue as a batch, hands it to Commit without the lock and then
 * to Settle under it. Settle either counts the batch as acknowledged or puts it back for another
 * try. The queue and the counters are guarded by mutex_, while the open file belongs to the writer
 * alone.
 */
#include "outside/eventlog/EventLog.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"
#include "outside/eventlog/EventLogFile.h"

namespace outside {

struct EventLog::Writer {
    std::unique_ptr<EventLogFile> file;
    bool troubled = false;  // a problem was logged and the file has not been written since
};

EventLog::EventLog(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options), writer_(std::make_unique<Writer>()) {
    StartWriter();
}

EventLog::~EventLog() {
    // The limit keeps a locked file from holding up the program's end; what is still
    // unacknowledged then is counted in the log.
    if (!Flush(std::chrono::seconds(3))) {
        std::lock_guard lock(mutex_);
        engine::LogError(kTag, fmt::format("{} events could not be written to {} before the program ended",
                                           appended_ - acknowledged_, file_.string()));
    }
    StopWriter();
}

double EventLog::Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void EventLog::Append(LoggedEvent event) {
    if (event.time == 0) event.time = Now();
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() >= options_.maxWaiting) {
            // Only the first of a run of refusals is logged; the next accepted event rearms the
            // message. A refused event is not counted in appended_, so Flush does not wait for it.
            if (!refusing_)
                engine::LogError(kTag, fmt::format("{} events wait for {}; newer ones are not logged until it is "
                                                   "written again",
                                                   waiting_.size(), file_.string()));
            refusing_ = true;
            return;
        }
        refusing_ = false;
        waiting_.push_back(std::move(event));
        ++appended_;
    }
    // Called after the lock is released, so a woken writer does not run straight into it.
    WakeWriter();
}

std::uint64_t EventLog::acknowledged() const {
    std::lock_guard lock(mutex_);
    return acknowledged_;
}

std::uint64_t EventLog::transactions() const {
    std::lock_guard lock(mutex_);
    return transactions_;
}

bool EventLog::Commit(std::vector<LoggedEvent>& batch) {
    Writer& writer = *writer_;
    try {
        // Opened on the first commit and again after a reset below, so a failure to open is
        // handled like a failure to write.
        if (!writer.file)
            writer.file = std::make_unique<EventLogFile>(file_, EventLogFile::Access::Write, options_.busyTimeoutMs);
        writer.file->Insert(batch);
        if (writer.troubled) engine::LogInfo(kTag, fmt::format("{} is written again", file_.string()));
        writer.troubled = false;
        return true;
    } catch (const EventLogError& e) {
        if (!writer.troubled)
            engine::LogWarning(kTag, fmt::format("{} events wait: {}{}", batch.size(), e.what(),
                                                 e.busy() ? " (locked by another process); retrying" : "; retrying"));
        writer.troubled = true;
        // A lock held by another process says nothing against this connection, so a busy file
        // stays open for the retry.
        if (!e.busy()) writer.file.reset();  // a damaged or vanished file is opened afresh
        return false;
    }
}

// After a failure with events 1 and 2 in the batch and 3 newly queued, the batch becomes 1, 2, 3
// and is swapped into waiting_, so the rows keep the order of appending. Either way the batch is
// left empty.
void EventLog::Settle(std::vector<LoggedEvent>& batch, bool committed) {
    if (committed) {
        acknowledged_ += batch.size();
        ++transactions_;
        batch.clear();
        // Wakes threads waiting for acknowledged_ to grow.
        written_.notify_all();
        return;
    }
    // Earlier events keep their place ahead of the ones that came meanwhile.
    batch.insert(batch.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
    waiting_.swap(batch);
    batch.clear();
}

}  // namespace outside
