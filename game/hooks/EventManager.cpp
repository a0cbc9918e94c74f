/*
 * Turns moments of the level flow, app-open shows and ad revenue into Firebase and Adjust events.
 * A level event first refreshes the level number from the game manager, then goes to Firebase and
 * after that to Adjust, and each path checks and writes its own marker in the preferences. The
 * boot state can silence both paths, so the senders look it up before they send. Markers are only
 * set here; saving the store is left to others.
 */
#include "game/hooks/EventManager.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "game/level/GameManager.h"
#include "game/level/IBootState.h"
#include "sdk/ads/module/AdDTO.h"
#include "sdk/analytics/IAdjustAnalyticsService.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/analytics/TallioUtility.h"
#include "sdk/analytics/outside/FirebaseAnalyticsSdk.h"

namespace game {
namespace {
using BrenmoorGames::TallioModule::IAdjustAnalyticsService;
using BrenmoorGames::TallioModule::IFirebaseAnalyticsService;
using BrenmoorGames::TallioModule::Tallio;

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

BrenmoorGames::TallioModule::AnalyticsParameters ToAnalyticsParameters(const EventManager::Parameters& parameters) {
    BrenmoorGames::TallioModule::AnalyticsParameters map;
    // For a repeated key the last value wins here, while the marker text built from the same list
    // keeps both.
    for (const auto& [key, value] : parameters) map.insert_or_assign(key, value);
    return map;
}
}  // namespace

void EventManager::Start() { FindCollaborators(); }

void EventManager::FindCollaborators() {
    auto& world = engine::World::Current();
    // Every sender calls this, so an event raised before Start still finds its collaborators; what
    // is already found is not searched for again.
    if (!appInitialize) appInitialize = world.FindObjectOfType<IBootState>(true);
    if (!gameManager) gameManager = &GameManager::Instance();
}

// Without a boot state nothing is suppressed.
bool EventManager::Suppressed() const { return appInitialize && appInitialize->DontSendAnyEvent(); }

std::string_view EventManager::StateName(ELevelStateType state) {
    static constexpr std::string_view names[] = {"Start", "Restart", "Complete", "Fail", "Skip", "Hint"};
    // Indexed by the enum's value, so the order must match ELevelStateType and a new state needs
    // its name here. The names end up in the stored markers: renaming one would let once-only
    // events go out again.
    return names[static_cast<int>(state)];
}

// The spelling is part of keys already stored on players' devices; changing it would make handled
// events look new.
std::string EventManager::AdjustMarker(const std::string& name) { return "Adjust_" + name + "_Sended"; }

std::optional<EventManager::Parameters> EventManager::CreateParameter(const std::vector<Value>& args) {
    if (args.size() % 2 != 0) {
        engine::LogError("", "Args Needs To Be Divisible By 2");
        return std::nullopt;
    }
    Parameters parameters;
    // Takes two entries at a time: "LevelID", 7, "LevelState", "Start" gives two parameters. An
    // empty list passes the check above and gives an empty result, not nullopt.
    for (std::size_t i = 0; i < args.size(); i += 2)
        parameters.emplace_back(BrenmoorGames::TallioModule::ToText(args[i]), args[i + 1]);
    return parameters;
}

std::string EventManager::ParameterText(const Parameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) {
        text += key;
        text += '=';
        text += BrenmoorGames::TallioModule::ToText(value);
        // The space also follows the last pair, so the start of level 7 has the marker "LevelID=7
        // LevelState=Start ".
        text += ' ';
    }
    return text;
}

// Start, complete and skip go out once per level number; fail, restart and hint go out each time
// they happen.
void EventManager::SendStartLevelEvent() { SendLevelEvent(ELevelStateType::Start, true); }
void EventManager::SendComplateLevelEvent() { SendLevelEvent(ELevelStateType::Complete, true); }
void EventManager::SendFailLevelEvent() { SendLevelEvent(ELevelStateType::Fail, false); }
void EventManager::SendRestartLevelEvent() { SendLevelEvent(ELevelStateType::Restart, false); }
void EventManager::SendSkipLevelEvent() { SendLevelEvent(ELevelStateType::Skip, true); }
void EventManager::SendHintUseLevelEvent() { SendLevelEvent(ELevelStateType::Hint, false); }

void EventManager::SendLevelEvent(ELevelStateType state, bool onceOnly) {
    FindCollaborators();
    // This is the number shown to the player, not the template index. Without a game manager the
    // last known number is used.
    if (auto* gm = gameManager.Get()) currentLevelId = gm->currentLevelId;
    SendCustomFirebaseEvent("LevelEvent", onceOnly,
                            {{kLEVELID, std::to_string(currentLevelId)}, {kLEVELSTATE, std::string(StateName(state))}});
    SendAdjustEvent(currentLevelId, state, onceOnly);
}

void EventManager::SendAppOpenShowEvent(bool isStartAds) {
    FindCollaborators();
    SendCustomFirebaseEvent("AppOpenAdsEvent", false,
                            {{kAD_APP_OPEN_STATE, std::string(isStartAds ? "Start" : "Resume")}});
}

void EventManager::SendAdRevenueTotalEvent(const BrenmoorGames::TovaloModule::AdDTO& adData, float finalRevenue) {
    namespace Names = BrenmoorGames::TallioModule::FirebaseAnalyticsNames;
    FindCollaborators();
    SendCustomFirebaseEvent("AdRevenue_Total", false,
                            {{kAD_PLATFORM, std::string("Applovin")},
                             {kAD_SOURCE, adData.Source},
                             {kAD_UNIT_NAME, adData.Id},
                             {kAD_FORMAT, adData.Format},
                             {std::string(Names::kParameterValue), finalRevenue},
                             {std::string(Names::kParameterCurrency), std::string("USD")}});
}

void EventManager::SendCustomFirebaseEvent(const std::string& eventName, bool onceOnly, const Parameters& parameters) {
    if (Suppressed()) return;
    std::string text = ParameterText(parameters);
    auto& prefs = engine::World::Current().prefs();
    // Only once-only events ask for the marker, but repeatable ones write it too.
    if (onceOnly && prefs.HasKey(text)) return;
    prefs.SetString(text, "Send");
    if (auto* firebase = Tallio::Service<IFirebaseAnalyticsService>())
        firebase->SendCustom(eventName, ToAnalyticsParameters(parameters));
    DevLog(appInitialize, "<color=green>Firebase Event: " + eventName + ", Parameters: " + text + "</color>");
}

void EventManager::SendAdjustEvent(int levelNumber, ELevelStateType state, bool onceOnly) {
    if (Suppressed()) return;
    const std::string stateName = LowerCase(StateName(state));
    HandleAdjustEvent(BrenmoorGames::TallioModule::TallioUtility::GetLevelEventName(levelNumber, stateName), onceOnly);
    // The last playable level gets a second event with its own marker: with 50 levels, completing
    // shown level 50 also handles "last_level_complete".
    const auto* gm = gameManager.Get();
    if (appInitialize && gm && gm->currentLevelId == appInitialize->LevelCountInThisBuild())
        HandleAdjustEvent("last_level_" + stateName, onceOnly);
}

void EventManager::HandleAdjustEvent(const std::string& name, bool onceOnly) {
    const std::string key = AdjustMarker(name);
    auto& prefs = engine::World::Current().prefs();
    if (onceOnly && prefs.HasKey(key)) return;
    const auto* config = Tallio::Config();
    // Only names listed in the configuration are sent. Others are marked as well, so a once-only
    // event stops at the marker check next time.
    if (!config || !config->events.contains(name)) {
        DevLog(appInitialize, "<color=red>Adjust Event " + name + " Token Not Found</color>");
        prefs.SetString(key, "DontSend");
        return;
    }
    // The token only serves the log line; the service is given the event's name.
    const std::string token = BrenmoorGames::TallioModule::TallioUtility::GetToken<IAdjustAnalyticsService>(name);
    prefs.SetString(key, "Send");
    if (auto* adjust = Tallio::Service<IAdjustAnalyticsService>()) adjust->SendCustom(name);
    DevLog(appInitialize, "<color=green>Adjust Event: " + name + ", Adjust Token: " + token + "</color>");
}

}  // namespace game
