#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

/// Identifies a started routine; a stopped or finished one is simply not found.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// Runs started routines once per frame. Each routine belongs to a host (any address,
/// normally the component that started it) so all of a host's routines can be stopped.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait. An empty handle if it finished there.
    RoutineHandle Start(Routine routine, const void* host);
    void Stop(RoutineHandle handle);
    void StopAll(const void* host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t CountFor(const void* host) const;

    /// Resumes every routine whose wait is over. Routines started meanwhile wait for the next tick.
    void Tick();

private:
    struct Entry {
        uint64_t id;
        const void* host;
        Routine routine;
        std::unique_ptr<RoutineRoot> root;
        bool stopped = false;
    };
    void Resume(Entry& e);
    void Collect();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;  // > 0 while a routine body runs, so stops are deferred
};

}  // namespace engine
