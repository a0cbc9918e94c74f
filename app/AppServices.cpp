#include "app/AppServices.h"

#include "engine/core/Assets.h"
#include "sdk/inventory/Hoardly.h"
#include "sdk/inventory/ItemDatabase.h"
#include "sdk/localization/Globra.h"
#include "sdk/core/runtime/AdIdUtility.h"
#include "sdk/core/runtime/RuntimeStartup.h"

namespace app {
namespace {
using BrenmoorGames::Toolkin::StartupPhase;

outside::DevAdvertisingIdSource::Settings AdjustSettings() {
    return engine::LoadAsset<outside::DevAdvertisingIdSource::Settings>("Config/Outside/Adjust")
        .value_or(outside::DevAdvertisingIdSource::Settings{});
}
}  // namespace

AppServices::AppServices(engine::PlayerPrefs& prefs) : advertisingIds_(prefs, AdjustSettings()) {
    BrenmoorGames::Toolkin::AdIdUtility::SetSource(&advertisingIds_);
    // The SDK modules add their hooks here, in the order they must run, as they join the app.
    BrenmoorGames::Toolkin::AddRuntimeStartupHooks(hooks_);
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Globra", [] { BrenmoorGames::Localization::Globra::InjectDefault(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "ItemDatabase",
               [] { BrenmoorGames::HoardlyModule::ItemDatabase::Inject(); });
    hooks_.Add(StartupPhase::BeforeFirstSceneLoad, "Hoardly", [] { BrenmoorGames::HoardlyModule::Hoardly::Inject(); });
}

AppServices::~AppServices() { BrenmoorGames::Toolkin::AdIdUtility::SetSource(nullptr); }

void AppServices::BeforeFirstSceneLoad() { hooks_.Run(StartupPhase::BeforeFirstSceneLoad); }
void AppServices::AfterFirstSceneLoad() { hooks_.Run(StartupPhase::AfterFirstSceneLoad); }

}  // namespace app
