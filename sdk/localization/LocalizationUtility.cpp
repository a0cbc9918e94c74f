/*
 * Works out the paths of translation files and keeps their bookkeeping in the player preferences.
 * Shipped files sit under the streaming-assets folder and copied ones under persistent data, both
 * as Languages/<code>.txt. Folders given to SetFolders win over the defaults, which are looked up
 * on each call. The preference functions need a running world.
 */
#include "sdk/localization/LocalizationUtility.h"

#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/localization/Globra.h"

namespace BrenmoorGames::Localization {
namespace fs = std::filesystem;

namespace {
// An unset member means the default folder; SetFolders sets both at once.
struct Folders {
    std::optional<fs::path> streamingAssets;
    std::optional<fs::path> persistentData;
};
Folders& Configured() {
    static Folders folders;
    return folders;
}
engine::PlayerPrefs& Prefs() { return engine::World::Current().prefs(); }
}  // namespace

void LocalizationUtility::SetFolders(fs::path streamingAssets, fs::path persistentData) {
    Configured() = {std::move(streamingAssets), std::move(persistentData)};
}

// Without a configured folder this needs a running world, whose resource root it uses.
fs::path LocalizationUtility::LocalLanguagesFolder() {
    const auto& configured = Configured().streamingAssets;
    return (configured ? *configured : engine::World::Current().resources().root() / "StreamingAssets") / "Languages";
}

fs::path LocalizationUtility::PersistentLanguagesFolder() {
    const auto& configured = Configured().persistentData;
    return (configured ? *configured : engine::Paths::Defaults().persistentData) / "Languages";
}

fs::path LocalizationUtility::LocalLanguageFilePath(const std::string& code) {
    return LocalLanguagesFolder() / (code + ".txt");
}

fs::path LocalizationUtility::PersistentLanguageFilePath(const std::string& code) {
    return PersistentLanguagesFolder() / (code + ".txt");
}

// Reads what SetHash stored under the prefix plus the code; nullopt means no stamp was recorded,
// which differs from an empty one.
std::optional<std::string> LocalizationUtility::TryGetHash(const std::string& code) {
    const std::string key = kImportedPrefPrefix + code;
    if (!Prefs().HasKey(key)) return std::nullopt;
    return Prefs().GetString(key);
}

void LocalizationUtility::SetHash(const std::string& code, const std::string& hash) {
    Prefs().SetString(kImportedPrefPrefix + code, hash);
}

// The presence of the preference decides, not its value.
bool LocalizationUtility::IsFirstLangInitialization() { return !Prefs().HasKey(kFirstInitializationPref); }

void LocalizationUtility::CheckRootDirectory() {
    if (!IsFirstLangInitialization()) return;
    std::error_code error;
    fs::remove_all(PersistentLanguagesFolder(), error);
    if (error)
        Utilities::LogManager::GetLogger(Globra::kTag).Error("Cannot empty " + PersistentLanguagesFolder().string() +
                                                             ": " + error.message());
    EnsurePersistentFolder();
    // Set even when emptying the folder failed, so later launches leave its files alone.
    Prefs().SetInt(kFirstInitializationPref, 1);
}

// An existing folder is left as it is, and the error_code overload reports a failure without
// throwing.
void LocalizationUtility::EnsurePersistentFolder() {
    std::error_code error;
    fs::create_directories(PersistentLanguagesFolder(), error);
}

}  // namespace BrenmoorGames::Localization
