#pragma once
// The folders the game reads from and writes to.
#include <filesystem>

namespace engine {

struct Paths {
    std::filesystem::path packagedAssets;  // read-only resources (the assets/ folder)
    std::filesystem::path persistentData;  // preferences, logs, downloads

    std::filesystem::path streamingAssets() const { return packagedAssets / "StreamingAssets"; }

    /// Assets from $WRAPLING_ASSETS, else the source tree's assets/ folder; data in
    /// $XDG_DATA_HOME/wrapling, else ~/.local/share/wrapling. Command-line options override
    /// the fields afterwards.
    static Paths Defaults();
};

}  // namespace engine
