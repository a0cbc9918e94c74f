#pragma once
// A scene-component singleton with an asynchronous start. Unlike a module it has no guards
// or logging, and a later result still updates State (its waiters are told only once).
#include <functional>
#include <string>

#include "sdk/core/lifecycle/IAsyncInitialize.h"
#include "sdk/core/lifecycle/InitState.h"
#include "sdk/core/foundation/SingletonBehaviour.h"

namespace BrenmoorGames::Toolkin {

template <class T>
class AsyncSingletonBehaviour : public SingletonBehaviour<T>, public IAsyncInitialize {
public:
    using SetResult = std::function<void(InitializationResult)>;

    bool IsReady() const { return state_.completed(); }
    Utilities::Subject<InitializationResult>& State() { return state_.subject(); }

    void Initialize() {
        OnInitialize([this](InitializationResult result) { SetState(result); });
    }
    void SetState(InitializationResult result) {
        if (!state_.Complete(result)) state_.subject().SetValue(result);
    }

    void WhenReady(ReadyCallback callback) override { state_.WhenReady(std::move(callback)); }
    void WhenInitialized(std::function<void()> callback) { state_.WhenInitialized(std::move(callback)); }
    void WhenFailedToInitialize(std::function<void()> callback) {
        state_.WhenFailedToInitialize(std::move(callback));
    }

protected:
    /// The component's own start; must eventually call `setResult` on the main thread.
    virtual void OnInitialize(SetResult setResult) = 0;

private:
    InitState state_{[](const std::string& message) { engine::LogError(SingletonBehaviour<T>::TypeName(), message); }};
};

}  // namespace BrenmoorGames::Toolkin
