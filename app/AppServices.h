#pragma once
#include "outside/adjust/DevAdvertisingIdSource.h"
#include "sdk/core/foundation/StartupHooks.h"

namespace engine {
class PlayerPrefs;
}

namespace app {

/// What the SDK needs around the first scene for one run of the game: its start-up hooks,
/// in order, and the development stand-ins of the outside SDKs. Lives as long as the world.
class AppServices {
public:
    explicit AppServices(engine::PlayerPrefs& prefs);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    void BeforeFirstSceneLoad();
    void AfterFirstSceneLoad();

private:
    BrenmoorGames::Toolkin::StartupHooks hooks_;
    outside::DevAdvertisingIdSource advertisingIds_;
};

}  // namespace app
