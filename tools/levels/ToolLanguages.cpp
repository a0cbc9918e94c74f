#include "tools/levels/ToolLanguages.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/localization/Globra.h"
#include "sdk/localization/LocalizationUtility.h"

namespace tools {

namespace {

constexpr const char* kLanguage = "en";

/// A folder of this process's own, removed at exit.
class Scratch {
public:
    Scratch() : path_(std::filesystem::temp_directory_path() / ("wrapling-tool-languages-" + std::to_string(::getpid()))) {
        std::error_code error;
        std::filesystem::create_directories(path_, error);
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

void ToolLanguages::StartInCurrentWorld(engine::PlayerPrefs& prefs, const engine::Resources& resources) {
    using namespace BrenmoorGames;
    static const Scratch scratch;
    Localization::LocalizationUtility::SetFolders(resources.root() / "StreamingAssets", scratch.path());
    // Each world is a launch of its own: the service of the world before has gone with it.
    Toolkin::StartupHooks::BeginLaunch();
    prefs.SetString("PrefActiveLanguage", kLanguage);
    Localization::Globra::InjectDefault();
}

}  // namespace tools
