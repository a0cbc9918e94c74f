#pragma once
// `wrapling remote`: the remote-settings tool run against the game's own registrations, the
// data folder's cache and the development remote config.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RemoteToolOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::string outsideOverlay;
    std::optional<std::uint64_t> seed;
};

/// `args` follow the word "remote". The data folder's preferences are only read.
int RunRemoteTool(const std::vector<std::string>& args, const RemoteToolOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace app
