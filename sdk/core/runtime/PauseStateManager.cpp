/*
 * Feeds the app's focus and pause callbacks into the Paused subject. Losing focus or pausing asks
 * the getter first; coming back publishes false without asking it.
 */
#include "sdk/core/runtime/PauseStateManager.h"

#include "engine/platform/PlatformLog.h"

namespace BrenmoorGames::Toolkin {

void PauseStateManager::Inject() {
    if (auto* manager = Instance()) manager->SetExternalPauseStateGetter([] { return true; });
}

bool PauseStateManager::SetExternalPauseStateGetter(std::function<bool()> getter) {
    if (!getter) {
        engine::LogError("PauseStateManager",
                         "externalPauseStateGetter: You cannot set a null external pause state getter");
        return false;
    }
    // Paused is not worked out again here; the new getter counts from the next focus or pause
    // callback.
    externalPauseStateGetter_ = std::move(getter);
    return true;
}

void PauseStateManager::OnApplicationFocus(bool focused) {
    lostFocus_ = !focused;
    Paused.SetValue(focused ? false : PausedByGetter());
}

void PauseStateManager::OnApplicationPause(bool pauseStatus) {
    paused_ = pauseStatus;
    Paused.SetValue(pauseStatus ? PausedByGetter() : false);
}

}  // namespace BrenmoorGames::Toolkin
