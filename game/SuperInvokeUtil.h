#pragma once
// Runs an action later, once or repeatedly, as a routine hosted on a component: the
// returned handle stops it (host.StopRoutine(handle)) and destroying the host ends it.
#include <functional>
#include <optional>

#include "engine/core/Component.h"

namespace Tolvane::Util {

class SuperInvokeUtil {
public:
    using Action = std::function<void()>;
    /// Receives the run number: 1 for the first run, 2 for the second, …
    using CountedAction = std::function<void(int)>;

    /// After a zero-second wait, so in a later frame.
    static engine::RoutineHandle SuperInvoke(engine::Component& m, Action action);
    /// Once, after `delay` seconds of game time.
    static engine::RoutineHandle SuperInvoke(engine::Component& m, Action action, float delay);
    /// After `delay` seconds, then every `repeatEvery` seconds for as long as the host lives.
    static engine::RoutineHandle SuperInvoke(engine::Component& m, Action action, float delay, float repeatEvery);
    /// As above, ending after `repeatCount` runs when one is given.
    static engine::RoutineHandle SuperInvoke(engine::Component& m, CountedAction action, float delay, float repeatEvery,
                                             std::optional<int> repeatCount = std::nullopt);

private:
    static engine::Routine Countdown(Action action, float delay);
    static engine::Routine CountdownRepeatable(CountedAction action, float delay, float repeatEvery,
                                               std::optional<int> repeatCount);
};

/// The short form callers use: `Tolvane::Util::SuperInvoke(*this, action, 0.5f)`.
template <class... Args>
engine::RoutineHandle SuperInvoke(engine::Component& m, Args&&... args) {
    return SuperInvokeUtil::SuperInvoke(m, std::forward<Args>(args)...);
}

}  // namespace Tolvane::Util
