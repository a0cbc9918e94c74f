/*
 * Runs one remote-settings command inside an engine world built for it. Preferences, resources and
 * the world are set up first, then the app services, whose launch hook registers configurations;
 * the config list, cache and SDK handles are then gathered into one struct for the command. A
 * failure to open preferences or to build the SDK profiles prints one message and returns 1;
 * otherwise the command's own result is returned.
 */
#include "app/RemoteTool.h"

#include <ostream>

#include "app/AppServices.h"
#include "app/RemoteData.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "tools/remote/RemoteCommand.h"

namespace app {

int RunRemoteTool(const std::vector<std::string>& args, const RemoteToolOptions& options, std::ostream& out,
                  std::ostream& err) {
    using BrenmoorGames::NimbraModule::Nimbra;
    engine::PlatformLog::SetConsoleSeverity(engine::LogSeverity::Warning);
    const std::filesystem::path file = options.dataDir / engine::PlayerPrefs::kFileName;
    // The error-code overload of exists does not throw on a file system error; it returns false,
    // so the tool then uses in-memory preferences.
    std::error_code ignored;
    std::optional<engine::PlayerPrefs> prefs;
    try {
        // A running game keeps the folder; the tool never writes its preferences.
        prefs = std::filesystem::exists(file, ignored) ? engine::PlayerPrefs::OpenReadOnly(file)
                                                       : engine::PlayerPrefs::InMemory();
    } catch (const std::exception& e) {
        err << "wrapling remote: " << e.what() << "\n";
        return 1;
    }
    engine::Resources resources(options.assetsDir);
    BrenmoorGames::Utilities::LogManager::LoadConfig(resources);
    engine::World world({&*prefs, &resources});
    // Optional so that it can be built inside the try and still be used after it.
    std::optional<AppServices> services;
    try {
        const auto seed = options.seed ? outside::OutsideSeed(*options.seed) : outside::OutsideSeed::Random();
        services.emplace(*prefs, outside::OutsideProfiles(resources, options.outsideOverlay, seed,
                                                          outside::OutsideClock::Driven()));
    } catch (const outside::ProfileError& e) {
        err << "wrapling remote: outside SDK profile: " << e.what() << "\n";
        return 1;
    }
    // The modules register their configurations from these hooks, as at a launch.
    services->BeforeFirstSceneLoad();
    RemoteData remoteData = RemoteData::Packaged(resources);
    Nimbra::RegisterConfig(&remoteData);

    tools::RemoteSources sources;
    sources.configs = Nimbra::ConfigList();
    if (const auto* config = Nimbra::Config()) sources.providerMap = config->settingProviderMap;
    auto cache = BrenmoorGames::VaultryModule::Vaultry::FromPreferences(*prefs, Nimbra::kStoreId);
    // The struct gets a raw pointer; the local cache keeps ownership and stays alive until the
    // command returns.
    sources.cache = cache.get();
    sources.appVersion = Nimbra::AppVersion();
    sources.firebase = services->outsideSdks().firebaseRemoteConfig;
    sources.admost = services->outsideSdks().admostRemoteConfig;
    // Each call advances the world by 1/60 second, so 60 calls make one simulated second.
    sources.pump = [&world] { world.Step(1.0 / 60.0); };
    return tools::RunRemoteCommand(args, sources, out, err);
}

}  // namespace app
