#pragma once
// Where translation files live and the preferences that track them.
#include <filesystem>
#include <optional>
#include <string>

namespace BrenmoorGames::Localization {

class LocalizationUtility {
public:
    static constexpr const char* kFirstInitializationPref = "StoredPrefsFirstLangInitialization";
    static constexpr const char* kImportedPrefPrefix = "StoredPrefsLangImported_";

    /// The streaming-assets and persistent data folders. Unset, they are the running world's
    /// StreamingAssets and the default data folder. Main thread.
    static void SetFolders(std::filesystem::path streamingAssets, std::filesystem::path persistentData);

    static std::filesystem::path LocalLanguagesFolder();
    static std::filesystem::path PersistentLanguagesFolder();
    static std::filesystem::path LocalLanguageFilePath(const std::string& code);
    static std::filesystem::path PersistentLanguageFilePath(const std::string& code);

    /// The stamp of the file last copied for `code`.
    static std::optional<std::string> TryGetHash(const std::string& code);
    static void SetHash(const std::string& code, const std::string& hash);

    static bool IsFirstLangInitialization();
    /// On the first launch: empties the persistent language folder and remembers that.
    static void CheckRootDirectory();
    static void EnsurePersistentFolder();
};

}  // namespace BrenmoorGames::Localization
