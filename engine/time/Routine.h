#pragma once
// Timed routines: frame-spanning work written as C++20 coroutines.
//
//     Routine Level::WaitThenRaise(float seconds) {
//         co_await WaitForSeconds{seconds};
//         OnCollectibleCollected.Invoke();
//     }
//
// A Routine is lazy and move-only; it does nothing until a RoutineScheduler starts it.
// A routine may co_await another Routine, which then runs inside it. Every wait resumes
// in a later frame at the earliest, never in the frame it was entered.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include "engine/StdCompat.h"  // the browser build's library has only <experimental/coroutine>
#endif
#include <exception>
#include <functional>

// Where a routine hands over to another (awaiting a child, finishing into its parent) the
// desktop returns the next handle from await_suspend, a tail call that never grows the stack.
// The browser build's Asyncify cannot take tail calls, so there await_suspend resumes the
// next routine itself.
#if defined(__EMSCRIPTEN__)
#define WRAPLING_ROUTINE_HANDOVER void
#else
#define WRAPLING_ROUTINE_HANDOVER std::coroutine_handle<>
#endif
#include <utility>

namespace engine {

class FrameClock;
struct RoutineRoot;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRoot* root = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            WRAPLING_ROUTINE_HANDOVER await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    /// Awaiting a routine runs it as part of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        WRAPLING_ROUTINE_HANDOVER await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() const& noexcept { return {handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Shared state of one started routine and the routines it awaits.
struct RoutineRoot {
    const FrameClock* clock = nullptr;
    std::coroutine_handle<> leaf;      // innermost suspended frame, resumed when ready
    std::function<bool()> ready;       // when it returns true the leaf is resumed
    long long suspendedFrame = 0;      // waits never resume in the frame they began
    bool finished = false;
};

/// Base for awaitables that suspend until a condition holds in a later frame.
struct WaitCondition {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    void Park(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> ready) const;
    const FrameClock& Clock(std::coroutine_handle<Routine::promise_type> h) const;
};

/// Resume in the next frame.
struct NextFrame : WaitCondition {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Park(h, [] { return true; }); }
};

/// Resume once `seconds` of scaled game time have passed.
struct WaitForSeconds : WaitCondition {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

/// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : WaitCondition {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

/// Resume in the first later frame in which the predicate holds.
struct WaitUntil : WaitCondition {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Park(h, predicate); }
};

/// Resume once an asynchronous operation (anything with isDone()) has finished.
template <class Operation>
    requires requires(const Operation& op) {
        { op.isDone() } -> std::convertible_to<bool>;
    }
auto WaitFor(const Operation& op) {
    return WaitUntil([&op] { return op.isDone(); });
}

}  // namespace engine
