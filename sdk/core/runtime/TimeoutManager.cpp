/*
 * Keeps named time-out contexts, each with a timed-out mark and the listeners waiting for it.
 * Listening creates the context and its default timer when needed; when a timer ends, Raise sets
 * the mark, tells the listeners and forgets them. Contexts are not removed from the map, so the
 * reference a timer holds across its wait stays valid.
 */
#include "sdk/core/runtime/TimeoutManager.h"

#include <algorithm>

namespace BrenmoorGames::Toolkin {

TimeoutManager::TimeoutContext* TimeoutManager::Find(const std::string& name) const {
    auto it = contexts_.find(name);
    return it == contexts_.end() ? nullptr : it->second.get();
}

void TimeoutManager::CreateContext(const std::string& name, float seconds) {
    TimeoutContext* context = Find(name);
    if (context) {
        context->timedOut = false;
    } else {
        context = (contexts_[name] = std::make_unique<TimeoutContext>()).get();
    }
    StartRoutine(Timer(*context, seconds));
}

engine::Routine TimeoutManager::Timer(TimeoutContext& context, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    Raise(context);
}

void TimeoutManager::Raise(TimeoutContext& context) {
    // Set before the callbacks run, so one that starts listening again is called at once instead
    // of joining a list about to be cleared.
    context.timedOut = true;
    context.Timeout.Invoke();
    // Listeners are told once: after a re-arm they must subscribe again.
    for (const auto& key : context.callbacks) context.Timeout.Remove(key);
    context.callbacks.clear();
}

bool TimeoutManager::HasTimedOut(const std::string& name) const {
    const TimeoutContext* context = Find(name);
    return context && context->timedOut;
}

void TimeoutManager::ResetTimeout(const std::string& name) {
    if (TimeoutContext* context = Find(name)) context->timedOut = false;
}

void TimeoutManager::StartListeningForTimeout(const std::string& name, engine::DelegateKey key,
                                              std::function<void()> callback) {
    TimeoutContext* context = Find(name);
    if (context && context->timedOut) {
        if (callback) callback();
        return;
    }
    // Only a new context gets a timer here; on an existing one the listener waits for a timer
    // started elsewhere.
    if (!context) {
        CreateContext(name, DefaultTimeout);
        context = Find(name);
    }
    // Checked after the context is made, so even an empty callback starts the timer.
    if (!callback || std::ranges::find(context->callbacks, key) != context->callbacks.end()) return;
    context->callbacks.push_back(key);
    context->Timeout.Add(key, std::move(callback));
}

void TimeoutManager::StopListeningForTimeout(const std::string& name, engine::DelegateKey key) {
    TimeoutContext* context = Find(name);
    if (!context) return;
    auto it = std::ranges::find(context->callbacks, key);
    if (it == context->callbacks.end()) return;
    context->callbacks.erase(it);
    context->Timeout.Remove(key);
}

}  // namespace BrenmoorGames::Toolkin
