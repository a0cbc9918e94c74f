/*
 * Decides where promo media live and which addresses and paths count as this module's media. Both
 * folders come from one shared override, or from the engine while no override is set, and they are
 * looked up again on every call, so the checks follow a later SetFolders. The URL and download
 * checks compare normalized path text and do not touch the disk. The packaged cache is read
 * through the engine's web requests but written as an ordinary file.
 */
#include "sdk/crosspromo/HeraldaUtility.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/net/ConfinedFolder.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/foundation/SingletonReset.h"

namespace BrenmoorGames::HeraldaModule {
namespace fs = std::filesystem;

namespace {
// Unset and empty differ: nullopt falls back to the engine's folder, while an empty persistentData
// is a real setting that turns downloads off.
struct Folders {
    std::optional<fs::path> streamingAssets;
    std::optional<fs::path> persistentData;
};
Folders& Configured() {
    static Folders folders;
    [[maybe_unused]] static const bool resettable = Toolkin::SingletonReset::Register([] { folders = {}; });
    return folders;
}
bool StartsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }
// The 36-character hyphenated form FileDownloader::NewGuid writes.
constexpr std::size_t kGuidLength = 36;
// Only lower-case hex digits pass. The length is tested last, so an empty or short text gets
// through the loop and fails there.
bool IsGuid(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return text.size() == kGuidLength;
}
// Without the trailing separator, so folders compare equal however they were written.
fs::path Normal(const fs::path& path) {
    // "/data/" has no file name after its last separator, so its parent "/data" is returned, the
    // same result as for "/data".
    fs::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}
}  // namespace

void HeraldaUtility::SetFolders(fs::path streamingAssets, fs::path persistentData) {
    Configured() = {std::move(streamingAssets), std::move(persistentData)};
}

fs::path HeraldaUtility::StreamingAssetsFolder() {
    const auto& configured = Configured().streamingAssets;
    return configured ? *configured : engine::World::Current().resources().root() / "StreamingAssets";
}

fs::path HeraldaUtility::PersistentDataFolder() {
    const auto& configured = Configured().persistentData;
    return configured ? *configured : engine::Paths::Defaults().persistentData;
}

std::string HeraldaUtility::LocalCacheFile() { return (StreamingAssetsFolder() / kLocalCacheName).string(); }

Models::LocalCache HeraldaUtility::LoadLocalCache() {
    const std::string path = LocalCacheFile();
    engine::WebResponse response = engine::WebRequests::Of(engine::World::Current()).GetNow({.url = path});
    std::string error = response.ok() ? std::string() : response.message;
    if (response.ok()) {
        // A failed parse fills `error`, so bad text and a failed read end in the same log line and
        // empty cache.
        if (auto cache = Models::LocalCache::Parse(response.body, error)) return *cache;
    }
    engine::LogError("", "Failed to load resource: " + path + "! " + error);
    return {};
}

bool HeraldaUtility::WriteLocalCache(const Models::LocalCache& cache) {
    if (!EnsureDirectory(StreamingAssetsFolder())) return false;
    std::ofstream out(LocalCacheFile(), std::ios::binary | std::ios::trunc);
    out << cache.ToJson();
    // Flushing before the test makes buffered write errors count; a file that did not open fails
    // here too.
    return static_cast<bool>(out.flush());
}

bool HeraldaUtility::EnsureDirectory(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder itself is checked because create_directories also returns false when it already
    // exists.
    return fs::is_directory(folder, error);
}

bool HeraldaUtility::IsMediaUrl(const std::string& url) {
    if (StartsWith(url, "http://") || StartsWith(url, "https://")) return true;
    const fs::path packaged = Normal(url);
    const fs::path folder = Normal(StreamingAssetsFolder());
    // With the folder /app/media, /app/media/a.png gives "a.png" and passes, /app/b.png gives
    // "../b.png" and fails, and the folder itself gives "." and fails.
    const fs::path inside = packaged.lexically_relative(folder);
    return packaged.is_absolute() && !inside.empty() && *inside.begin() != ".." && inside != ".";
}

bool HeraldaUtility::IsDownloadedFile(const fs::path& path) {
    const fs::path file = path.lexically_normal();
    // The parent must equal the folder, so files in subfolders do not count. With an empty data
    // folder no absolute path matches.
    if (!file.is_absolute() || !file.has_filename() || file.parent_path() != Normal(PersistentDataFolder())) return false;
    // A stale or forged record may name the player's own files there (prefs, event log).
    const std::string name = file.filename().string();
    // The length test comes first because substr throws when it starts past the end. What follows
    // the GUID may be nothing or, say, ".mp4".
    return name.size() >= kGuidLength && IsGuid(std::string_view(name).substr(0, kGuidLength)) &&
           IsVideoExtension(std::string_view(name).substr(kGuidLength));
}

bool HeraldaUtility::IsVideoExtension(std::string_view extension) {
    if (extension.empty()) return true;
    const std::string_view letters = extension.substr(1);
    return extension.front() == '.' && !letters.empty() && letters.size() <= 5 &&
           std::all_of(letters.begin(), letters.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::optional<fs::path> HeraldaUtility::StreamingAsset(std::string_view relative) {
    return engine::ConfinedFolder(StreamingAssetsFolder()).Resolve(relative);
}

}  // namespace BrenmoorGames::HeraldaModule
