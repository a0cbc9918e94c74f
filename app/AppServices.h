#pragma once
#include <memory>

#include "app/DevOutsideSdks.h"
#include "app/OutsideSdks.h"
#include "sdk/core/foundation/StartupHooks.h"

namespace engine {
class PlayerPrefs;
class World;
}

namespace app {

/// What the SDK needs around the first scene for one run of the game: its start-up hooks,
/// in order, and the outside SDKs. Lives as long as the world.
class AppServices {
public:
    /// With the development substitutes made from `profiles`; throws outside::ProfileError
    /// naming the file of a bad profile.
    AppServices(engine::PlayerPrefs& prefs, const outside::OutsideProfiles& profiles);
    /// With scripted doubles in their place (tests); what `sdks` points at outlives the services.
    explicit AppServices(OutsideSdks sdks);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    const OutsideSdks& outsideSdks() const { return sdks_; }
    /// The development substitutes; null when a test put doubles in their place.
    DevOutsideSdks* substitutes() { return substitutes_.get(); }

    /// The substitutes that have their own UI draw it in `world` (a window); null keeps them
    /// answering from their profiles. Main thread.
    void ShowOutsideDialogsIn(engine::World* world);

    /// The app was opened by a tap on notification `id`; false when the device has none of that id.
    bool OpenFromNotification(int id);

    void BeforeFirstSceneLoad();
    void AfterFirstSceneLoad();

private:
    std::unique_ptr<DevOutsideSdks> substitutes_;
    OutsideSdks sdks_;
    BrenmoorGames::Toolkin::StartupHooks hooks_;
};

}  // namespace app
