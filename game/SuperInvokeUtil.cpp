/*
 * The overloads reduce to two coroutines, one for a single run and one for repeats, both started
 * on the given component. The repeat without a run number wraps its action in one that ignores the
 * number, so a single loop serves both forms.
 */
#include "game/SuperInvokeUtil.h"

namespace Tolvane::Util {

engine::RoutineHandle SuperInvokeUtil::SuperInvoke(engine::Component& m, Action action) {
    return SuperInvoke(m, std::move(action), 0.0f);
}

engine::RoutineHandle SuperInvokeUtil::SuperInvoke(engine::Component& m, Action action, float delay) {
    return m.StartRoutine(Countdown(std::move(action), delay));
}

engine::RoutineHandle SuperInvokeUtil::SuperInvoke(engine::Component& m, Action action, float delay,
                                                   float repeatEvery) {
    CountedAction counted = [action = std::move(action)](int) {
        if (action) action();
    };
    return SuperInvoke(m, std::move(counted), delay, repeatEvery, std::nullopt);
}

engine::RoutineHandle SuperInvokeUtil::SuperInvoke(engine::Component& m, CountedAction action, float delay,
                                                   float repeatEvery, std::optional<int> repeatCount) {
    return m.StartRoutine(CountdownRepeatable(std::move(action), delay, repeatEvery, repeatCount));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller returns during the wait.
engine::Routine SuperInvokeUtil::Countdown(Action action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}

engine::Routine SuperInvokeUtil::CountdownRepeatable(CountedAction action, float delay, float repeatEvery,
                                                     std::optional<int> repeatCount) {
    co_await engine::WaitForSeconds{delay};
    const engine::WaitForSeconds every{repeatEvery};
    for (int runs = 0;;) {
        // Checked before each run, so a count of 0 runs nothing. With a delay of 1, an interval of
        // 2 and a count of 3, the runs come at about 1, 3 and 5 seconds, and the routine ends
        // after one more wait, at about 7.
        if (repeatCount && runs >= *repeatCount) co_return;
        ++runs;
        if (action) action(runs);
        co_await every;
    }
}

}  // namespace Tolvane::Util
