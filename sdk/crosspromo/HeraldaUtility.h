#pragma once
// Where cross-promotion media live: packaged copies in the streaming-assets folder (listed
// by heralda-cache.json), downloads in the persistent data folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/crosspromo/Models/LocalCache.h"

namespace BrenmoorGames::HeraldaModule {

class HeraldaUtility {
public:
    static constexpr const char* kLocalCacheName = "heralda-cache.json";

    /// The program sets the folders at start; unset, the world's StreamingAssets and the
    /// default data folder are used. An empty `persistentData` (a data folder that cannot be
    /// written) turns downloads off.
    static void SetFolders(std::filesystem::path streamingAssets, std::filesystem::path persistentData);
    static std::filesystem::path StreamingAssetsFolder();
    static std::filesystem::path PersistentDataFolder();
    static bool CanDownload() { return !PersistentDataFolder().empty(); }
    static std::string LocalCacheFile();

    /// Reads the packaged cache; a missing or bad file is logged and gives an empty cache.
    static Models::LocalCache LoadLocalCache();
    /// Writes `cache` as one line (build tooling); false when the folder or file cannot be written.
    static bool WriteLocalCache(const Models::LocalCache& cache);
    static bool EnsureDirectory(const std::filesystem::path& folder);

    /// http(s) addresses and files inside the streaming-assets folder, the only media sources.
    static bool IsMediaUrl(const std::string& url);
    /// Whether `path` names a file this module downloads: directly inside the persistent data
    /// folder, named by a GUID and an allowed extension. The only files it ever deletes.
    static bool IsDownloadedFile(const std::filesystem::path& path);
    /// Empty, or a dot and 1 to 5 letters or digits: what a downloaded video's name may end in.
    static bool IsVideoExtension(std::string_view extension);
    /// `relative` inside the packaged streaming-assets folder (symlinks resolved); nullopt when
    /// it would lead outside.
    static std::optional<std::filesystem::path> StreamingAsset(std::string_view relative);
};

}  // namespace BrenmoorGames::HeraldaModule
