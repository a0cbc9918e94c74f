/*
 * Every form of enqueueing narrows down to one queue of launch-stamped closures. Plain actions,
 * the future-returning and the owner-checked variants are wrapped into a short routine, and the
 * routine overload pushes a closure that starts it on the dispatcher. Awake hooks Drain in before
 * each frame's update, and OnDestroy unhooks it and empties the queue. The queue and its lock are
 * static, so work can be queued before a dispatcher exists.
 */
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

#include <exception>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/foundation/StartupHooks.h"

namespace BrenmoorGames::Toolkin {

void EngineMainThreadDispatcher::Enqueue(engine::Routine routine) {
    // std::function must be copyable; the routine itself is move-only.
    auto owned = std::make_shared<engine::Routine>(std::move(routine));
    std::lock_guard lock(lock_);
    // The launch is stamped at queueing time, so Drain can tell this entry from work of a later
    // world. If Instance() gives null when the closure runs, the routine is not started.
    executionQueue_.push_back({StartupHooks::CurrentLaunch(), [owned] {
                                   if (auto* dispatcher = Instance()) dispatcher->StartRoutine(std::move(*owned));
                               }});
}

void EngineMainThreadDispatcher::Enqueue(std::function<void()> action) { Enqueue(RunOnce(std::move(action))); }

engine::Routine EngineMainThreadDispatcher::RunOnce(std::function<void()> action) {
    action();
    // The co_await makes this function a coroutine; `action` is taken by value so that it lives in
    // the coroutine's frame.
    co_await engine::NextFrame{};
}

std::future<bool> EngineMainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto completion = std::make_shared<std::promise<bool>>();
    auto task = completion->get_future();
    // Exceptions end up in the future, so Drain does not see them. If the entry is discarded
    // unrun, the last reference to the promise goes with it and the future reports broken_promise.
    Enqueue([completion, action = std::move(action)] {
        try {
            action();
            completion->set_value(true);
        } catch (...) {
            completion->set_exception(std::current_exception());
        }
    });
    return task;
}

void EngineMainThreadDispatcher::EnqueueWhileAlive(engine::AliveToken::Watch owner, std::function<void()> action,
                                                   std::function<void()> onDropped) {
    Enqueue([owner = std::move(owner), action = std::move(action), onDropped = std::move(onDropped)] {
        // Expiry is tested when the action's turn comes, not when it is queued.
        if (!owner.expired()) return action();
        if (onDropped) onDropped();
    });
}

void EngineMainThreadDispatcher::Inject() {
    if (engine::World::CheckMainThread("EngineMainThreadDispatcher.Inject")) Instance();
}

void EngineMainThreadDispatcher::Awake() {
    engine::World::Current().AddFrameHook(engine::FramePhase::BeforeUpdate, this, [this] { Drain(); });
}

void EngineMainThreadDispatcher::OnDestroy() {
    engine::World::Current().RemoveFrameHooks(this);
    {
        // Moved out first: the actions' captures may queue more as they are destroyed.
        std::deque<Queued> left;
        // Declared after `left`, the lock is released before `left` is destroyed, so captured
        // objects die outside it.
        std::lock_guard lock(lock_);
        left.swap(executionQueue_);
    }
    SingletonBehaviour::OnDestroy();
}

void EngineMainThreadDispatcher::Drain() {
    if (!engine::World::CheckMainThread("EngineMainThreadDispatcher.Drain")) return;
    // Held for the whole drain, actions included: Enqueue on another thread blocks until the drain
    // ends, while actions on this thread can re-enter.
    std::lock_guard lock(lock_);
    const std::uint64_t launch = StartupHooks::CurrentLaunch();
    while (!executionQueue_.empty()) {
        // Taken off the queue before it runs, so an action that throws is not tried again next
        // frame.
        Queued queued = std::move(executionQueue_.front());
        executionQueue_.pop_front();
        if (queued.launch != launch) continue;  // queued while an earlier world was torn down
        auto& action = queued.action;
        try {
            action();
        } catch (const std::exception& e) {
            // One failing action must not take the frame down; the rest waits for next frame.
            engine::LogError("EngineMainThreadDispatcher", std::string("queued action threw: ") + e.what());
            return;
        } catch (...) {
            engine::LogError("EngineMainThreadDispatcher", "queued action threw");
            return;
        }
    }
}

}  // namespace BrenmoorGames::Toolkin
