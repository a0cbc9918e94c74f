/*
 * Builds one substitute per outside SDK from the shared profiles and hands them out through a
 * single table of pointers. Dialogs and test ads need a world to draw in: ShowDialogsIn sets it
 * for both, and PlayAdsIn sets it for the ads alone and remembers it for headless runs. The log,
 * when there is one, is shared by the Firebase and Adjust substitutes.
 */
#include "app/DevOutsideSdks.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace app {
// Members are built in the order the class declares them, so eventLog_ must stay ahead of
// firebase_ and adjust_, which take its raw pointer. An empty data folder leaves it null, and both
// are given that null.
DevOutsideSdks::DevOutsideSdks(engine::PlayerPrefs& prefs, const outside::OutsideProfiles& profiles)
    : clock_(profiles.clock()),
      eventLog_(profiles.dataFolder().empty()
                    ? nullptr
                    : std::make_unique<outside::EventLog>(profiles.dataFolder() / outside::EventLog::kFileName)),
      firebase_(profiles, eventLog_.get()),
      adjust_(profiles, eventLog_.get()),
      admost_(profiles),
      mediation_(profiles),
      advertisingIds_(prefs, profiles.Read<outside::AdjustProfile>(outside::DevAdjust::kSdk).advertisingIds,
                      profiles.seed().EngineFor("Adjust"), profiles.clock()),
      facebook_(profiles),
      engineServices_(profiles),
      consentManagement_(profiles),
      review_(profiles),
      notifications_(profiles) {
    engine::LogInfo("Outside", fmt::format("the outside SDKs are substitutes seeded with {} (replay with --seed {})",
                                           profiles.seed().value(), profiles.seed().value()));
}

void DevOutsideSdks::ShowDialogsIn(engine::World* world) {
    consentManagement_.ShowDialogsIn(world);
    review_.ShowDialogsIn(world);
    notifications_.ShowDialogsIn(world);
    // With a window the player closes the ads. Without one the ads go back to the world last given
    // to PlayAdsIn, or to null if there was none, and close by themselves.
    if (world) mediation_.ShowAdsIn(world, outside::TestAdCard::Closing::ByPlayer);
    else mediation_.ShowAdsIn(headlessAdsWorld_, outside::TestAdCard::Closing::ByItself);
}

void DevOutsideSdks::PlayAdsIn(engine::World& world) {
    headlessAdsWorld_ = &world;
    mediation_.ShowAdsIn(&world, outside::TestAdCard::Closing::ByItself);
}

// The pointers lead into this object's own members, so the result must not be used after it is
// gone. One Admost substitute fills three of the slots.
OutsideSdks DevOutsideSdks::sdks() {
    return {
        .firebaseApp = &firebase_.app(),
        .crashReporting = &firebase_.crashReporting(),
        .firebaseRemoteConfig = &firebase_.remoteConfig(),
        .firebaseAnalytics = &firebase_.analytics(),
        .firebaseMessaging = &firebase_.messaging(),
        .admost = &admost_,
        .admostRemoteConfig = &admost_,
        .admostAttribution = &admost_,
        .adjust = &adjust_,
        .mediation = &mediation_,
        .advertisingIds = &advertisingIds_,
        .facebook = &facebook_,
        .engineServices = &engineServices_,
        .consentManagement = &consentManagement_,
        .review = &review_,
        .notifications = &notifications_,
    };
}

}  // namespace app
