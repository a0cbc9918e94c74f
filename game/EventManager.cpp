/*
 * Turns level flow calls into analytics events. Each public Send method fixes a state and whether
 * it counts once per level; SendLevelEvent adds the level id, and SendCustomFirebaseEvent filters,
 * marks and logs the result. The marker lives in the preferences store, so it also holds in later
 * runs.
 */
#include "game/EventManager.h"

#include "engine/io/PlayerPrefs.h"
#include "game/GameManager.h"
#include "game/IBootState.h"

namespace game {

void EventManager::Start() { FindCollaborators(); }

// Repeated before each level event, since one may be sent before Start has run. References already
// found are kept.
void EventManager::FindCollaborators() {
    auto& world = engine::World::Current();
    if (!appInitialize) appInitialize = world.FindObjectOfType<IBootState>(true);
    if (!gameManager) gameManager = &GameManager::Instance();
}

std::string_view EventManager::StateName(ELevelStateType state) {
    // Indexed by the enum's value, so the order must match ELevelStateType.
    static constexpr std::string_view names[] = {"Start", "Restart", "Complete", "Fail", "Skip", "Hint"};
    return names[static_cast<int>(state)];
}

std::string EventManager::ParameterText(const Parameters& parameters) {
    std::string text;
    // Level 3 started gives "LevelID=3 LevelState=Start ", with the trailing space as part of the
    // stored key.
    for (const auto& [key, value] : parameters) text += key + "=" + value + " ";
    return text;
}

void EventManager::SendStartLevelEvent() { SendLevelEvent(ELevelStateType::Start, true); }
void EventManager::SendComplateLevelEvent() { SendLevelEvent(ELevelStateType::Complete, true); }
void EventManager::SendFailLevelEvent() { SendLevelEvent(ELevelStateType::Fail, false); }
void EventManager::SendRestartLevelEvent() { SendLevelEvent(ELevelStateType::Restart, false); }
void EventManager::SendSkipLevelEvent() { SendLevelEvent(ELevelStateType::Skip, true); }
void EventManager::SendHintUseLevelEvent() { SendLevelEvent(ELevelStateType::Hint, false); }

void EventManager::SendLevelEvent(ELevelStateType state, bool onceOnly) {
    FindCollaborators();
    // Without a live GameManager the last known id is used.
    if (auto* gm = gameManager.Get()) currentLevelId = gm->currentLevelId;
    SendCustomFirebaseEvent("LevelEvent", onceOnly,
                            {{"LevelID", std::to_string(currentLevelId)}, {"LevelState", std::string(StateName(state))}});
}

void EventManager::SendCustomFirebaseEvent(const std::string& eventName, bool onceOnly, const Parameters& parameters) {
    // Returns before the marker is written, so a suppressed once-only event can still go out
    // later.
    if (appInitialize && appInitialize->DontSendAnyEvent()) return;
    std::string text = ParameterText(parameters);
    auto& prefs = engine::World::Current().prefs();
    if (onceOnly && prefs.HasKey(text)) return;
    prefs.SetString(text, "Send");
    // The analytics services take the event from here once their module is part of the app.
    DevLog(appInitialize, "<color=green>Firebase Event: " + eventName + ", Parameters: " + text + "</color>");
}

}  // namespace game
