#pragma once
// Hands work from other threads to the main thread. The queue is drained at the start of
// every frame under its one lock; work queued while draining runs in the same frame.
#include <deque>
#include <functional>
#include <future>
#include <mutex>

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

    /// The start-up hook: creates the dispatcher so that draining begins.
    static void Inject();

    void Awake() override;
    void OnDestroy() override;

    /// Runs every queued action in order. Main thread; the frame hook calls it.
    void Drain();

private:
    static engine::Routine RunOnce(std::function<void()> action);

    static inline std::recursive_mutex lock_;  // recursive: queued work may queue more
    static inline std::deque<std::function<void()>> executionQueue_;
};

}  // namespace BrenmoorGames::Toolkin
