#include "sdk/core/lifecycle/InitState.h"

#include "engine/core/World.h"

namespace BrenmoorGames::Toolkin {

bool InitState::Complete(InitializationResult result) {
    // Outside SDKs answer on their own threads; their bridges and services hand the result
    // to the main thread first, and this is where a missing hand-off shows.
    if (engine::World::HasCurrent()) engine::World::Current().AssertMainThread();
    if (completed_) return false;
    completed_ = true;
    initializing_ = false;
    result_.SetValue(result);
    waiters_.Invoke(result);
    return true;
}

void InitState::WhenReady(ReadyCallback callback) {
    if (completed_) return callback(result());
    AddWaiter([callback = std::move(callback)](InitializationResult r) {
        callback(r);
        return true;
    });
}

void InitState::WhenOutcome(InitializationResult wanted, Callback callback) {
    if (completed_ && result() == wanted) return callback();
    AddWaiterFor(wanted, std::move(callback));
}

void InitState::AddWaiterFor(InitializationResult wanted, Callback callback) {
    AddWaiter([wanted, callback = std::move(callback)](InitializationResult r) {
        if (r != wanted) return false;
        callback();
        return true;
    });
}

void InitState::AddWaiter(std::function<bool(InitializationResult)> handle) {
    // Each waiter is keyed by a token it owns, so it can take itself off when it is done.
    auto token = std::make_shared<char>();
    auto key = engine::DelegateKey::Named(token.get());
    waiters_.Add(key, [this, key, token, handle = std::move(handle)](InitializationResult r) {
        bool done = true;  // a waiter that threw has had its turn
        try {
            done = handle(r);
        } catch (...) {
            reportError_("A waiter threw: " + CurrentExceptionText());
        }
        if (done) waiters_.Remove(key);
    });
}

std::string InitState::CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace BrenmoorGames::Toolkin
