#pragma once
// The global save event: raised whenever the pause state changes and once more at quit,
// so modules persist their state before the app may be killed.
#include "sdk/core/foundation/SingletonBehaviour.h"
#include "sdk/core/runtime/GameEvent.h"

namespace BrenmoorGames::Toolkin {

class GlobalEventsManager final : public SingletonBehaviour<GlobalEventsManager> {
public:
    static constexpr const char* kObjectName = "Global Events Manager";

    static inline GameEvent Save;

    /// The start-up hook: creates "Global Events Manager", kept across scene loads.
    static void Inject();

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnPausedChanged(bool init, bool paused);
};

}  // namespace BrenmoorGames::Toolkin
