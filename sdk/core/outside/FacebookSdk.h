#pragma once
// The Facebook SDK, as the boot sequence starts it.
#include <functional>

namespace BrenmoorGames::Toolkin {

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    /// Any thread.
    virtual bool IsInitialized() const = 0;

    /// Starts the SDK. Both callbacks run on the SDK's worker thread: `onInitComplete` once,
    /// when the attempt is over (IsInitialized() then tells the outcome); `onVisibility`
    /// whenever the SDK shows (false) or hides (true) its own screens over the game. Main thread.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility) = 0;

    /// Reports an app activation. Main thread.
    virtual void ActivateApp() = 0;
};

}  // namespace BrenmoorGames::Toolkin
