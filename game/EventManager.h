#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/SceneSingleton.h"

namespace game {

class IBootState;
class GameManager;

/// The game's analytics events of the level flow. Each event is marked in the preferences
/// store by its parameter text; once-only events are not sent again for the same text.
class EventManager : public SceneSingleton<EventManager> {
public:
    static constexpr std::string_view kTypeName = "EventManager";

    enum class ELevelStateType { Start, Restart, Complete, Fail, Skip, Hint };
    using Parameters = std::vector<std::pair<std::string, std::string>>;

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

    /// "key=value " for each parameter, in order: the once-only marker of an event.
    static std::string ParameterText(const Parameters& parameters);
    static std::string_view StateName(ELevelStateType state);

private:
    void SendLevelEvent(ELevelStateType state, bool onceOnly);
    void SendCustomFirebaseEvent(const std::string& eventName, bool onceOnly, const Parameters& parameters);
    void FindCollaborators();
};

}  // namespace game
