#pragma once
// The application's pause signal: true while the app is paused or has lost focus (as far
// as the external getter agrees), false when it is back.
#include <functional>

#include "sdk/core/foundation/SingletonBehaviour.h"
#include "sdk/core/foundation/Subject.h"

namespace BrenmoorGames::Toolkin {

class PauseStateManager final : public SingletonBehaviour<PauseStateManager> {
public:
    /// Subscribers hear only real changes. Main thread.
    static inline Utilities::Subject<bool> Paused{false};

    /// The after-first-scene hook: creates the manager with a getter that always agrees.
    static void Inject();

    /// Decides whether losing focus or pausing counts as paused. An empty getter is
    /// refused with an error line and returns false.
    bool SetExternalPauseStateGetter(std::function<bool()> getter);

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool pauseStatus) override;

    bool paused() const { return paused_; }
    bool lostFocus() const { return lostFocus_; }

private:
    bool PausedByGetter() const { return externalPauseStateGetter_ ? externalPauseStateGetter_() : true; }

    bool paused_ = false;
    bool lostFocus_ = false;
    std::function<bool()> externalPauseStateGetter_;
};

}  // namespace BrenmoorGames::Toolkin
