/*
 * Settles where media files live, reads and writes the packaged cache file, and decides which
 * paths count as media sources or as downloads. The folders are looked up on every call, so a
 * SetFolders call affects the next check at once. The path checks compare normalized path text and
 * do not touch the disk.
 */
#include "sdk/crosspromo/HeraldaUtility.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/foundation/SingletonReset.h"

namespace BrenmoorGames::HeraldaModule {
namespace fs = std::filesystem;

namespace {
struct Folders {
    std::optional<fs::path> streamingAssets;
    std::optional<fs::path> persistentData;
};
Folders& Configured() {
    static Folders folders;
    // The static registers the action once, on first use. It empties both optionals, so the
    // default folders apply again.
    [[maybe_unused]] static const bool resettable = Toolkin::SingletonReset::Register([] { folders = {}; });
    return folders;
}
bool StartsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }
// Without the trailing separator, so folders compare equal however they were written.
fs::path Normal(const fs::path& path) {
    // "/data/promo/" has no file name after its last separator, so its parent, "/data/promo", is
    // taken.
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
    // A folder set to an empty path still counts as configured and is returned as it is;
    // CanDownload relies on this.
    const auto& configured = Configured().persistentData;
    return configured ? *configured : engine::Paths::Defaults().persistentData;
}

std::string HeraldaUtility::LocalCacheFile() { return (StreamingAssetsFolder() / kLocalCacheName).string(); }

Models::LocalCache HeraldaUtility::LoadLocalCache() {
    const std::string path = LocalCacheFile();
    engine::WebResponse response = engine::WebRequests::Of(engine::World::Current()).GetNow({.url = path});
    // A failed request puts its message here, and otherwise Parse fills it, so one log line serves
    // both failures.
    std::string error = response.ok() ? std::string() : response.message;
    if (response.ok()) {
        if (auto cache = Models::LocalCache::Parse(response.body, error)) return *cache;
    }
    engine::LogError("", "Failed to load resource: " + path + "! " + error);
    return {};
}

bool HeraldaUtility::WriteLocalCache(const Models::LocalCache& cache) {
    // The stream below does not create missing folders.
    if (!EnsureDirectory(StreamingAssetsFolder())) return false;
    std::ofstream out(LocalCacheFile(), std::ios::binary | std::ios::trunc);
    out << cache.ToJson();
    // Flushing forces the buffered text out, so a failed write shows in the stream state, as a
    // failed open does.
    return static_cast<bool>(out.flush());
}

bool HeraldaUtility::EnsureDirectory(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The answer comes from the disk because create_directories returns false for a folder that
    // already exists.
    return fs::is_directory(folder, error);
}

bool HeraldaUtility::IsMediaUrl(const std::string& url) {
    if (StartsWith(url, "http://") || StartsWith(url, "https://")) return true;
    const fs::path packaged = Normal(url);
    const fs::path folder = Normal(StreamingAssetsFolder());
    const fs::path inside = packaged.lexically_relative(folder);
    // With the folder "/app/sa", "/app/sa/v.mp4" becomes "v.mp4" and passes, "/app/sa/../x.mp4"
    // becomes "../x.mp4" and fails, and the folder itself becomes "." and fails. The empty test
    // must precede the look at the first element.
    return packaged.is_absolute() && !inside.empty() && *inside.begin() != ".." && inside != ".";
}

bool HeraldaUtility::IsDownloadedFile(const fs::path& path) {
    const fs::path file = path.lexically_normal();
    // "/data/a.mp4" matches the folder "/data", but "/data/sub/a.mp4" does not. With an empty
    // folder nothing matches, since an absolute file's parent is never empty.
    return file.is_absolute() && file.has_filename() && file.parent_path() == Normal(PersistentDataFolder());
}

}  // namespace BrenmoorGames::HeraldaModule
