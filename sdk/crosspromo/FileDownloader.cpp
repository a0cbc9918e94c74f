/*
 * Fetches a URL and stores the body under a fresh GUID name in the persistent data folder.
 * Download starts the request; its callback runs Save, which checks the response, writes a ".part"
 * file and renames it, and then the caller's completion gets the path or nullopt. RemoveUnfinished
 * clears ".part" files that an interrupted run left behind.
 */
#include "sdk/crosspromo/FileDownloader.h"

#include <fmt/format.h>

#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/World.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/WebRequests.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/crosspromo/HeraldaUtility.h"

namespace BrenmoorGames::HeraldaModule {
namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "Heralda";

// The response as a log line names it: the library's message, else the error kind.
std::string Problem(const engine::WebResponse& response) {
    if (!response.message.empty()) return response.message;
    return std::string(engine::ToString(response.error));
}
}  // namespace

// The generator is seeded once and shared by later calls, so successive names come from one
// sequence.
std::string FileDownloader::NewGuid() {
    static std::random_device device;
    static std::mt19937_64 generator(device());
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uint64_t high = bits(generator), low = bits(generator);
    // Clears bits 12 to 15 and sets them to 4, so the third group starts with 4: a low half of
    // 0xABCD becomes 0x4BCD.
    high = (high & ~0xF000ull) | 0x4000ull;                    // version 4
    // Fixes the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);      // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

std::shared_ptr<engine::WebOperation> FileDownloader::Download(const std::string& url, const std::string& extension,
                                                               std::size_t maxBytes, Completion done) {
    // Only the request uses the resolved address; the callback keeps the original URL for its log
    // lines.
    engine::WebRequest request{.url = engine::EndpointOverride::Resolve(url), .maxResponseBytes = maxBytes};
    return engine::WebRequests::Of(engine::World::Current())
        .Get(std::move(request), [url, extension, done = std::move(done)](const engine::WebResponse& response) {
            auto path = Save(url, extension, response, Utilities::LogManager::GetLogger(kTag));
            if (done) done(path);
        });
}

std::optional<std::string> FileDownloader::Save(const std::string& url, const std::string& extension,
                                                const engine::WebResponse& response, Utilities::ILog& log) {
    if (!response.ok()) {
        log.Error(fmt::format("Download failed, will try again next start: {} ({})", url, Problem(response)));
        return std::nullopt;
    }
    if (response.body.empty()) {
        log.Error("Download returned nothing, will try again next start: " + url);
        return std::nullopt;
    }
    const fs::path folder = HeraldaUtility::PersistentDataFolder();
    const std::string path = (folder / (NewGuid() + extension)).string();
    // The temporary file sits beside the final one, so the rename stays within one folder and
    // copies no data.
    const std::string part = path + kPartSuffix;
    std::error_code error;
    const bool existed = fs::exists(path, error);
    bool written = HeraldaUtility::EnsureDirectory(folder);
    if (written) {
        // The block closes the stream before the rename, since some platforms refuse to rename an
        // open file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
        // One test covers opening, writing and flushing, because a stream that failed earlier
        // stays failed.
        written = static_cast<bool>(out.flush());
    }
    if (written) {
        fs::rename(part, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(part, error);
        log.Error(fmt::format("Could not save {} to {}, will try again next start", url, path));
        return std::nullopt;
    }
    log.Debug((existed ? "Saved file: " : "Created file : ") + path);
    return path;
}

void FileDownloader::RemoveUnfinished() {
    std::error_code error;
    fs::directory_iterator it(HeraldaUtility::PersistentDataFolder(), error);
    if (error) return;
    for (const fs::directory_entry& entry : it) {
        // The shortest match has 41 characters: 36 for the GUID and 5 for the suffix. The length
        // test comes first so that indexes 8 and 13 exist.
        const std::string name = entry.path().filename().string();
        // Only names this downloader made: a GUID, an extension maybe, then the suffix.
        if (name.size() >= 36 + 5 && name.ends_with(kPartSuffix) && name[8] == '-' && name[13] == '-')
            fs::remove(entry.path(), error);
    }
}

}  // namespace BrenmoorGames::HeraldaModule
