/*
 * Passes control between nested coroutines and parks them at waits. Awaiting a child gives it the
 * parent's root and makes the parent its continuation; a child that ends hands control back there,
 * and the outermost routine marks the root finished. A wait records the innermost coroutine, its
 * condition and the current frame number in that shared root.
 */
#include "engine/time/Routine.h"

#include "engine/time/FrameClock.h"

namespace engine {

#if defined(__EMSCRIPTEN__)
void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation.resume();
    if (p.root) p.root->finished = true;
}

void Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // The root must be set before the child runs, since the child's first wait parks through it.
    child.promise().root = parent.promise().root;
    child.promise().continuation = parent;
    child.resume();
}
#else
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.root) p.root->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    child.promise().root = parent.promise().root;
    child.promise().continuation = parent;
    return child;
}
#endif

void WaitCondition::Park(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> ready) const {
    RoutineRoot* root = h.promise().root;
    root->leaf = h;
    root->ready = std::move(ready);
    root->suspendedFrame = root->clock->frameCount();
}

const FrameClock& WaitCondition::Clock(std::coroutine_handle<Routine::promise_type> h) const {
    return *h.promise().root->clock;
}

// Frame times accumulate rounding error; a wait of exactly n frames must not take n + 1.
constexpr double kTimeSlack = 1e-6;

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    const FrameClock& clock = Clock(h);
    // A one-second wait begun at 0 ends at 0.999999, so frames that sum to 0.9999999 satisfy it
    // without an extra frame.
    double end = clock.time() + seconds - kTimeSlack;
    Park(h, [&clock, end] { return clock.time() >= end; });
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    const FrameClock& clock = Clock(h);
    double end = clock.unscaledTime() + seconds - kTimeSlack;
    Park(h, [&clock, end] { return clock.unscaledTime() >= end; });
}

}  // namespace engine
