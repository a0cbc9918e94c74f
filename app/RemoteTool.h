#pragma once
// `wrapling remote`: the remote-settings tool run against the game's own registrations, the
// data folder's cache and the development remote config.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/RemoteData.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

namespace app {

struct RemoteToolOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::string outsideOverlay;
    std::optional<std::uint64_t> seed;
};

/// What a launch registers for remote binding, without playing: the services' start-up hooks
/// run and RemoteData registered, so Nimbra::ConfigList() holds every bound asset. The
/// substitutes keep their state in `dataDir` (none when empty). Throws outside::ProfileError
/// for a bad outside profile.
class RemoteRegistrations {
public:
    RemoteRegistrations(engine::PlayerPrefs& prefs, const RemoteToolOptions& options);
    RemoteRegistrations(const RemoteRegistrations&) = delete;
    RemoteRegistrations& operator=(const RemoteRegistrations&) = delete;

    engine::Resources resources;
    engine::World world;
    AppServices services;
    RemoteData remoteData;
};

/// `args` follow the word "remote". The data folder's preferences are only read.
int RunRemoteTool(const std::vector<std::string>& args, const RemoteToolOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace app
