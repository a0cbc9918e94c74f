/*
 * Works out the default asset and data folders from the environment, with fallbacks for variables
 * that are not set.
 */
#include "engine/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// Unset and empty variables both give an empty path, so callers need only one test.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    if (auto home = FromEnvironment("HOME"); !home.empty()) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

// An unset variable gives an empty path, which is not absolute, so it also falls through to the
// home folder.
std::filesystem::path DataHome() {
    // Relative values are invalid for XDG variables and are ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg;
    return HomeFolder() / ".local" / "share";
}

}  // namespace

Paths Paths::Defaults() {
    auto assets = FromEnvironment("WRAPLING_ASSETS");
    return Paths{
        .packagedAssets = assets.empty() ? std::filesystem::path(WRAPLING_ASSETS_DIR) : assets,
        .persistentData = DataHome() / "wrapling",
    };
}

}  // namespace engine
