#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/SceneSingleton.h"
#include "sdk/analytics/AnalyticsParameters.h"

namespace BrenmoorGames::TovaloModule {
struct AdDTO;
}

namespace game {

class IBootState;
class GameManager;

/// The game's analytics events of the level flow, app-open shows and cumulative ad revenue,
/// sent through the analytics module's Firebase and Adjust services. Each Firebase event is
/// marked in the preferences store by its parameter text, each Adjust event by its name;
/// once-only events are not sent again for the same marker.
class EventManager : public SceneSingleton<EventManager> {
public:
    static constexpr std::string_view kTypeName = "EventManager";

    enum class ELevelStateType { Start, Restart, Complete, Fail, Skip, Hint };
    enum class EAdsStateType { Start, Resume };
    using Value = BrenmoorGames::TallioModule::AnalyticsValue;
    /// Parameter name and value, in sending order.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    // Parameter names of the game's events.
    static constexpr const char* kLEVELID = "LevelID";
    static constexpr const char* kLEVELSTATE = "LevelState";
    static constexpr const char* kAD_PLATFORM = "ad_platform";
    static constexpr const char* kAD_SOURCE = "ad_source";
    static constexpr const char* kAD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* kAD_FORMAT = "ad_format";
    static constexpr const char* kAD_APP_OPEN_STATE = "app_open_state";

    const IBootState* appInitialize = nullptr;
    engine::Ref<GameManager> gameManager;
    int currentLevelId = 0;

    void Start() override;

    void SendStartLevelEvent();
    void SendComplateLevelEvent();
    void SendFailLevelEvent();
    void SendRestartLevelEvent();
    void SendSkipLevelEvent();
    void SendHintUseLevelEvent();
    /// Right before an app-open ad shows: at the boot (`isStartAds`) or on a return to the app.
    void SendAppOpenShowEvent(bool isStartAds);
    /// `finalRevenue` is the new running total of full-screen ad revenue, in US dollars.
    void SendAdRevenueTotalEvent(const BrenmoorGames::TovaloModule::AdDTO& adData, float finalRevenue);

    /// key, value, key, value… into parameters in list order; an odd count is reported and
    /// gives none. Keys are taken as text.
    static std::optional<Parameters> CreateParameter(const std::vector<Value>& args);
    /// "key=value " for each parameter, in order: the once-only marker of an event.
    static std::string ParameterText(const Parameters& parameters);
    static std::string_view StateName(ELevelStateType state);
    /// The preferences key marking Adjust event `name` as handled.
    static std::string AdjustMarker(const std::string& name);

private:
    void SendLevelEvent(ELevelStateType state, bool onceOnly);
    void SendCustomFirebaseEvent(const std::string& eventName, bool onceOnly, const Parameters& parameters);
    void SendAdjustEvent(int levelNumber, ELevelStateType state, bool onceOnly);
    void HandleAdjustEvent(const std::string& name, bool onceOnly);
    bool Suppressed() const;
    void FindCollaborators();
};

}  // namespace game
