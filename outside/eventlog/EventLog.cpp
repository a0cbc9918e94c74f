#include "outside/eventlog/EventLog.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/io/FileText.h"
#include "engine/platform/PlatformLog.h"
#include "outside/eventlog/EventLogFile.h"

namespace outside {

EventLog::EventLog(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options), thread_([this](std::stop_token stop) { Write(stop); }) {}

EventLog::~EventLog() {
    if (!Flush(std::chrono::seconds(3))) {
        std::lock_guard lock(mutex_);
        engine::LogError(kTag, fmt::format("{} events could not be written to {} before the program ended",
                                           appended_ - acknowledged_, file_.string()));
    }
    thread_.request_stop();
}

bool EventLog::SetAside(std::string_view why) {
    // Once per run: a fresh file that is damaged again is not for moving aside in a loop.
    if (std::exchange(setAside_, true)) return false;
    try {
        const std::filesystem::path aside = engine::SetAside(file_);
        engine::LogWarning(kTag, fmt::format("{}; kept it as {} and started a fresh event log", why, aside.string()));
        return true;
    } catch (const std::filesystem::filesystem_error& e) {
        engine::LogWarning(kTag, fmt::format("{}; it cannot be set aside either ({})", why, e.what()));
        return false;
    }
}

double EventLog::Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void EventLog::Append(LoggedEvent event) {
    if (event.time == 0) event.time = Now();
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() >= options_.maxWaiting) {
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
    wake_.notify_all();
}

bool EventLog::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = appended_;
    ++flushers_;
    wake_.notify_all();
    const bool done = written_.wait_for(lock, limit, [&] { return acknowledged_ >= target; });
    --flushers_;
    return done;
}

std::uint64_t EventLog::acknowledged() const {
    std::lock_guard lock(mutex_);
    return acknowledged_;
}

std::uint64_t EventLog::transactions() const {
    std::lock_guard lock(mutex_);
    return transactions_;
}

void EventLog::Write(std::stop_token stop) {
    std::unique_ptr<EventLogFile> file;
    bool troubled = false;  // a problem was logged and the file has not been written since
    std::vector<LoggedEvent> batch;
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(lock, stop, [&] { return !waiting_.empty(); })) break;
        // Gathering for a moment turns a burst of events into one transaction.
        if (flushers_ == 0) wake_.wait_for(lock, stop, options_.batchWindow, [&] { return flushers_ > 0; });
        batch.swap(waiting_);
        lock.unlock();
        std::size_t committed = 0;
        bool freshFile = false;  // a damaged file was set aside: the next try is at once
        try {
            if (!file) file = std::make_unique<EventLogFile>(file_, EventLogFile::Access::Write, options_.busyTimeoutMs);
            file->Insert(batch);
            committed = batch.size();
            if (troubled) engine::LogInfo(kTag, fmt::format("{} is written again", file_.string()));
            troubled = false;
        } catch (const EventLogError& e) {
            if (!e.busy()) file.reset();  // a damaged or vanished file is opened afresh
            freshFile = e.damaged() && SetAside(e.what());
            if (!freshFile && !troubled)
                engine::LogWarning(kTag, fmt::format("{} events wait: {}{}", batch.size(), e.what(),
                                                     e.busy() ? " (locked by another process); retrying" : "; retrying"));
            troubled = troubled || !freshFile;
        }
        lock.lock();
        if (committed > 0) {
            acknowledged_ += committed;
            ++transactions_;
            batch.clear();
            written_.notify_all();
            continue;
        }
        // Earlier events keep their place ahead of the ones that came meanwhile.
        batch.insert(batch.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
        waiting_.swap(batch);
        batch.clear();
        if (!freshFile) wake_.wait_for(lock, stop, options_.retryDelay, [] { return false; });
    }
}

}  // namespace outside
