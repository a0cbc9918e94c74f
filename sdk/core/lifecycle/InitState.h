#pragma once
// The state every asynchronously started SDK object shares: whether a result is set,
// whether a start is under way, the observable result and the waiters for it.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/core/lifecycle/InitializationResult.h"
#include "sdk/core/foundation/Subject.h"

namespace BrenmoorGames::Toolkin {

class InitState {
public:
    using ReadyCallback = std::function<void(InitializationResult)>;
    using Callback = std::function<void()>;
    /// Told what a waiter threw; the owner logs it.
    using ErrorReporter = std::function<void(const std::string&)>;

    explicit InitState(ErrorReporter reportError) : reportError_(std::move(reportError)) {}
    InitState(const InitState&) = delete;
    InitState& operator=(const InitState&) = delete;

    bool completed() const { return completed_; }
    bool initializing() const { return initializing_; }
    InitializationResult result() const { return result_.Value(); }
    Utilities::Subject<InitializationResult>& subject() { return result_; }
    /// Completed with Initialized.
    bool ready() const { return completed_ && result() == InitializationResult::Initialized; }

    void BeginInitializing() { initializing_ = true; }
    /// Lets a later start run again (the offline retry). The last result stays observable.
    void Rearm() { completed_ = false; }

    /// Records the first result: flags, subject, then every waiter in registration order.
    /// A waiter that throws is reported and the others still run. Returns false, changing
    /// nothing, when a result is already set.
    /// Main thread (asserted in debug builds).
    bool Complete(InitializationResult result);

    /// Once with the outcome: at once when a result is set, else when it arrives.
    void WhenReady(ReadyCallback callback);
    /// Once on success: at once when already initialized, else on the first success.
    void WhenInitialized(Callback callback) { WhenOutcome(InitializationResult::Initialized, std::move(callback)); }
    /// Once on failure: at once when already failed, else on the first failure.
    void WhenFailedToInitialize(Callback callback) {
        WhenOutcome(InitializationResult::FailedToInitialize, std::move(callback));
    }
    /// A waiter that stays until `wanted` arrives, then runs once; never at once.
    void AddWaiterFor(InitializationResult wanted, Callback callback);

    /// The message of the exception being handled, for log lines.
    static std::string CurrentExceptionText();

private:
    void WhenOutcome(InitializationResult wanted, Callback callback);
    void AddWaiter(std::function<bool(InitializationResult)> handle);

    ErrorReporter reportError_;
    bool completed_ = false;
    bool initializing_ = false;
    Utilities::Subject<InitializationResult> result_{InitializationResult::FailedToInitialize};
    engine::Event<InitializationResult> waiters_;
};

}  // namespace BrenmoorGames::Toolkin
