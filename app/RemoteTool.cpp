/*
 * Runs the remote-settings tool without playing the game. RunRemoteTool opens the player's
 * preferences, builds a RemoteRegistrations to get the configurations registered as at a launch,
 * then gathers those, the stored cache and the two remote config substitutes into the sources of
 * tools::RunRemoteCommand. The sources borrow from the preferences, the registrations and the
 * cache, so these stay alive in the function until the command returns.
 */
#include "app/RemoteTool.h"

#include <ostream>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "tools/remote/RemoteCommand.h"

namespace app {
namespace {

outside::OutsideProfiles RemoteToolProfiles(const RemoteToolOptions& options) {
    engine::Resources resources(options.assetsDir);
    BrenmoorGames::Utilities::LogManager::LoadConfig(resources);
    // A given seed makes the substitutes' randomness repeatable; without one each run draws its
    // own.
    const auto seed = options.seed ? outside::OutsideSeed(*options.seed) : outside::OutsideSeed::Random();
    outside::OutsideProfiles profiles(resources, options.outsideOverlay, seed, outside::OutsideClock::Driven());
    // What the substitutes kept from the player's runs (the activated remote values); a
    // folder that is not there is not made.
    std::error_code ignored;
    if (!options.dataDir.empty() && std::filesystem::is_directory(options.dataDir, ignored))
        profiles.SetDataFolder(options.dataDir);
    return profiles;
}

}  // namespace

// Members are built in the order of their declaration in the class, whatever the order here.
// `resources` has to stay declared first, since `world` takes its address and `remoteData` is read
// from it.
RemoteRegistrations::RemoteRegistrations(engine::PlayerPrefs& prefs, const RemoteToolOptions& options)
    : resources(options.assetsDir),
      world({&prefs, &resources}),
      services(prefs, RemoteToolProfiles(options)),
      remoteData(RemoteData::Packaged(resources)) {
    // The modules register their configurations from these hooks, as at a launch.
    services.BeforeFirstSceneLoad();
    // Registers the address of a member, so this object has to live as long as Nimbra's
    // configurations are in use.
    BrenmoorGames::NimbraModule::Nimbra::RegisterConfig(&remoteData);
}

int RunRemoteTool(const std::vector<std::string>& args, const RemoteToolOptions& options, std::ostream& out,
                  std::ostream& err) {
    using BrenmoorGames::NimbraModule::Nimbra;
    engine::PlatformLog::SetConsoleSeverity(engine::LogSeverity::Warning);
    const std::filesystem::path file = options.dataDir / engine::PlayerPrefs::kFileName;
    std::error_code ignored;
    // Declared before `launch` and so destroyed after it, because the world in there holds a
    // pointer to these preferences.
    std::optional<engine::PlayerPrefs> prefs;
    try {
        // A running game keeps the folder; the tool never writes its preferences.
        prefs = std::filesystem::exists(file, ignored) ? engine::PlayerPrefs::OpenReadOnly(file)
                                                       : engine::PlayerPrefs::InMemory();
    } catch (const std::exception& e) {
        err << "wrapling remote: " << e.what() << "\n";
        return 1;
    }
    // An optional lets the object be built inside the try and still outlive it; the type can't be
    // copied or moved out.
    std::optional<RemoteRegistrations> launch;
    try {
        launch.emplace(*prefs, options);
    } catch (const outside::ProfileError& e) {
        err << "wrapling remote: outside SDK profile: " << e.what() << "\n";
        return 1;
    }

    tools::RemoteSources sources;
    sources.configs = Nimbra::ConfigList();
    if (const auto* config = Nimbra::Config()) sources.providerMap = config->settingProviderMap;
    auto cache = BrenmoorGames::VaultryModule::Vaultry::FromPreferences(*prefs, Nimbra::kStoreId);
    sources.cache = cache.get();
    sources.appVersion = Nimbra::AppVersion();
    sources.firebase = launch->services.outsideSdks().firebaseRemoteConfig;
    sources.admost = launch->services.outsideSdks().admostRemoteConfig;
    // Each call moves the world on by one frame of a sixtieth of a second. The reference stays
    // valid because `launch` outlives the command.
    sources.pump = [&world = launch->world] { world.Step(1.0 / 60.0); };
    return tools::RunRemoteCommand(args, sources, out, err);
}

}  // namespace app
