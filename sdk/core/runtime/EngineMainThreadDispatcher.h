#pragma once
// Hands work from other threads to the main thread. The queue is drained at the start of
// every frame under its one lock; work queued while draining runs in the same frame. Work
// belongs to the launch (the world) it was queued in: what is left when that world ends,
// or queued while it is torn down, never runs in the next one.
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "engine/core/AliveToken.h"
#include "engine/time/Routine.h"
#include "sdk/core/foundation/SingletonBehaviour.h"

namespace BrenmoorGames::Toolkin {

class EngineMainThreadDispatcher final : public SingletonBehaviour<EngineMainThreadDispatcher> {
public:
    /// Starts `routine` on the dispatcher in the next drain. Any thread.
    static void Enqueue(engine::Routine routine);
    /// Runs `action` on the main thread in the next drain. Any thread.
    static void Enqueue(std::function<void()> action);
    /// As Enqueue; the future becomes ready (true) once the action has run, or holds the
    /// exception it threw. Never wait on it from the main thread.
    static std::future<bool> EnqueueAsync(std::function<void()> action);
    /// Runs `action` on the main thread in the next drain unless `owner` has expired by then;
    /// `onDropped`, when given, runs there instead. Any thread: the watch is taken here.
    static void EnqueueWhileAlive(engine::AliveToken::Watch owner, std::function<void()> action,
                                  std::function<void()> onDropped = {});
    static void EnqueueWhileAlive(const engine::AliveToken& owner, std::function<void()> action,
                                  std::function<void()> onDropped = {}) {
        EnqueueWhileAlive(owner.Watched(), std::move(action), std::move(onDropped));
    }

    /// The start-up hook: creates the dispatcher so that draining begins. Main thread.
    static void Inject();

    void Awake() override;
    /// Empties the queue: the world it served is ending.
    void OnDestroy() override;

    /// Runs every action queued in this launch, in order, and drops those of earlier ones.
    /// Main thread (refused with an error elsewhere); the frame hook calls it.
    void Drain();

private:
    struct Queued {
        std::uint64_t launch;
        std::function<void()> action;
    };
    static engine::Routine RunOnce(std::function<void()> action);

    static inline std::recursive_mutex lock_;  // recursive: queued work may queue more
    static inline std::deque<Queued> executionQueue_;
};

}  // namespace BrenmoorGames::Toolkin
