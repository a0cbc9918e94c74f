#pragma once
// The state every asynchronously started SDK object shares: whether a result is set,
// whether a start is under way, the observable result and the waiters for it.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "sdk/core/lifecycle/InitializationResult.h"
#include "sdk/core/foundation/Subject.h"

namespace BrenmoorGames::Toolkin {

class InitState {
public:
    using ReadyCallback = std::function<void(InitializationResult)>;
    using Callback = std::function<void()>;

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
    /// Returns false, changing nothing, when a result is already set.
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

private:
    void WhenOutcome(InitializationResult wanted, Callback callback);
    void AddWaiter(std::function<bool(InitializationResult)> handle);

    bool completed_ = false;
    bool initializing_ = false;
    Utilities::Subject<InitializationResult> result_{InitializationResult::FailedToInitialize};
    engine::Event<InitializationResult> waiters_;
};

}  // namespace BrenmoorGames::Toolkin
