#pragma once
// The tester command "remote": every remotely tunable key the game binds, with its provider,
// packaged default, cached value and the provider's active value; and one fetch against
// the configured template, telling what it changed.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "sdk/remoteconfig/RegisteredConfig.h"

namespace BrenmoorGames::VaultryModule {
class Vaultry;
}
namespace BrenmoorGames::NimbraModule {
class AdmostRemoteConfigSdk;
class FirebaseRemoteConfigSdk;
}  // namespace BrenmoorGames::NimbraModule

namespace tools {

/// What the command reads; nothing is owned, and every pointer may be null.
struct RemoteSources {
    /// The assets the game registers, with their packaged values.
    std::vector<BrenmoorGames::NimbraModule::RegisteredConfig> configs;
    /// Remote key → provider name (the packaged settingProviderMap).
    std::map<std::string, std::string> providerMap;
    const BrenmoorGames::VaultryModule::Vaultry* cache = nullptr;
    /// The application version the cache must belong to.
    std::string appVersion;
    BrenmoorGames::NimbraModule::FirebaseRemoteConfigSdk* firebase = nullptr;
    BrenmoorGames::NimbraModule::AdmostRemoteConfigSdk* admost = nullptr;
    /// Runs one frame, so answers that complete on the main thread arrive.
    std::function<void()> pump;
};

/// `args` follow the word "remote": list | fetch. Returns the exit code: 0 done, 1 the
/// fetch failed or no provider is there to ask, 2 bad arguments.
int RunRemoteCommand(const std::vector<std::string>& args, const RemoteSources& sources, std::ostream& out,
                     std::ostream& err);

}  // namespace tools
