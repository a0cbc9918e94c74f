#include "app/AppServices.h"

#include "sdk/inventory/Hoardly.h"
#include "sdk/inventory/ItemDatabase.h"
#include "sdk/localization/Globra.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/RuntimeStartup.h"

namespace app {
namespace {
using BrenmoorGames::Toolkin::StartupPhase;
}  // namespace

AppServices::AppServices(engine::PlayerPrefs& prefs, const outside::OutsideProfiles& profiles)
    : AppServices(OutsideSdks{}) {
    substitutes_ = std::make_unique<DevOutsideSdks>(prefs, profiles);
    sdks_ = substitutes_->sdks();
    BrenmoorGames::Toolkin::AdIdUtility::SetSource(sdks_.advertisingIds);
}

AppServices::AppServices(OutsideSdks sdks) : sdks_(sdks) {
    BrenmoorGames::Toolkin::AdIdUtility::SetSource(sdks_.advertisingIds);
    // The SDK modules add their hooks here, in the order they must run, as they join the app.
    BrenmoorGames::Toolkin::AddRuntimeStartupHooks(hooks_);
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Globra", [] { BrenmoorGames::Localization::Globra::InjectDefault(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "ItemDatabase",
               [] { BrenmoorGames::HoardlyModule::ItemDatabase::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Hoardly", [] { BrenmoorGames::HoardlyModule::Hoardly::Inject(); });
    hooks_.Add(StartupPhase::AfterFirstSceneLoad, "Nimbra", [] { BrenmoorGames::NimbraModule::Nimbra::Inject(); });
}

AppServices::~AppServices() { BrenmoorGames::Toolkin::AdIdUtility::SetSource(nullptr); }

void AppServices::BeforeFirstSceneLoad() { hooks_.Run(StartupPhase::BeforeFirstSceneLoad); }
void AppServices::AfterFirstSceneLoad() { hooks_.Run(StartupPhase::AfterFirstSceneLoad); }

}  // namespace app
