/*
 * Keeps started routines in a list and resumes each one when its wait condition holds. Start runs
 * a body to its first wait, Tick polls the parked ones, and stopping only marks entries. Collect
 * destroys marked and finished entries, but only while running_ is zero, so a routine body may
 * call back into the scheduler.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/platform/PlatformLog.h"
#include "engine/time/FrameClock.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed newest first: a routine's locals may refer to older state.
    while (!entries_.empty()) entries_.pop_back();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* host) {
    if (!routine.valid() || routine.done()) return {};
    auto entry = std::make_unique<Entry>(Entry{nextId_++, host, std::move(routine), std::make_unique<RoutineRoot>()});
    entry->root->clock = &clock_;
    entry->root->leaf = entry->routine.handle_;
    entry->routine.handle_.promise().root = entry->root.get();
    // Entries are held by pointer, so this reference survives when the body starts further
    // routines and the vector grows.
    Entry& e = *entries_.emplace_back(std::move(entry));
    RoutineHandle handle{e.id};
    Resume(e);
    // Read before Collect, which may destroy the entry.
    bool alive = !e.root->finished && !e.stopped;
    Collect();
    return alive ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(Entry& e) {
    ++running_;
    // Cleared before resuming: the body parks a new condition if it waits again, and Tick skips
    // entries without one.
    e.root->ready = nullptr;
    e.root->leaf.resume();
    --running_;
    if (e.root->finished) {
        // An exception in an awaited child is rethrown in its parent, so what arrives here has
        // escaped the outermost routine.
        if (auto ex = e.routine.handle_.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                PlatformLog::Write(LogSeverity::Error, "Routine", std::string("routine ended by exception: ") + err.what());
            } catch (...) {
                PlatformLog::Write(LogSeverity::Error, "Routine", "routine ended by an unknown exception");
            }
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    // Called from inside a routine body, this does nothing yet; the outermost Start or Tick
    // collects once running_ is back to zero.
    Collect();
}

void RoutineScheduler::StopAll(const void* host) {
    for (auto& e : entries_)
        if (e->host == host) e->stopped = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == handle.id && !e->stopped && !e->root->finished;
    });
}

std::size_t RoutineScheduler::CountFor(const void* host) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->host == host && !e->stopped && !e->root->finished;
    });
}

void RoutineScheduler::Tick() {
    ++running_;  // keeps entries in place while they are walked
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.root->finished || !e.root->ready) continue;
        // The frame test comes first, so a wait begun in frame 7 is not even polled before frame
        // 8.
        if (e.root->suspendedFrame >= clock_.frameCount() || !e.root->ready()) continue;
        Resume(e);
    }
    --running_;
    Collect();
}

void RoutineScheduler::Collect() {
    // Never destroy a frame while some routine body is on the stack. Destroying one may run
    // destructors that stop or start routines, so it happens outside the list, until none is left.
    while (running_ == 0) {
        auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                          [](const auto& e) { return !e->stopped && !e->root->finished; });
        if (dead == entries_.end()) return;
        std::vector<std::unique_ptr<Entry>> doomed(std::make_move_iterator(dead),
                                                   std::make_move_iterator(entries_.end()));
        // The list is consistent again before the doomed frames run their destructors, which may
        // call back into it.
        entries_.erase(dead, entries_.end());
        while (!doomed.empty()) doomed.pop_back();
    }
}

}  // namespace engine
