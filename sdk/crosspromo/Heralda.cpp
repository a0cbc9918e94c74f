/*
 * Downloads the media of a cross-promotion catalogue, keeps a record of which URL was saved to
 * which file, and serves promos, textures and video paths from the two. Start-up waits for Nimbra,
 * then rewrites catalogue URLs that have a packaged copy, drops records whose file is gone and
 * fetches the missing images before it reports success. Videos are fetched one by one on request,
 * through DownloadVideo. Everything is keyed by the URL as it reads after the rewriting, so the
 * catalogue and the record must go through that step in that order. The record is loaded on first
 * use by Data() and written back by SaveModuleData(). Image lookups that fail fall back to the
 * packaged image.
 */
#include "sdk/crosspromo/Heralda.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/media/VideoPlayer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/backend/sdl/ImageDecoder.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/RoutineManager.h"
#include "sdk/core/runtime/TimeoutManager.h"
#include "sdk/crosspromo/FileDownloader.h"
#include "sdk/crosspromo/HeraldaUtility.h"
#include "sdk/crosspromo/Views/CrossPromoCard.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::HeraldaModule {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNoDownloads = "The data folder cannot be written: nothing is downloaded, packaged media are shown";

engine::PlayerPrefs& Prefs() { return engine::World::Current().prefs(); }
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }
// The error_code overload makes a failed query, such as an unreadable folder, read as "no file"
// instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}
std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
// Needs a count of at least 1: with 0, count - 1 wraps round to the largest size_t. A count of 3
// gives 0, 1 or 2. The callers rule out empty containers first.
std::size_t RandomIndex(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(Random());
}

/// Early saves kept a bare URL → path map under "persistentData".
void MigrateToPersistentData() {
    engine::PlayerPrefs& prefs = Prefs();
    // The flag makes this a one-time step. Without it a record already in the current form would
    // be read again as a bare URL map.
    if (prefs.GetInt(Heralda::kMigrationKey, 0) > 0) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so nothing is taken over and the loop is skipped.
    nlohmann::json old = nlohmann::json::parse(prefs.GetString(Heralda::kPersistentDataKey, "{}"), nullptr, false);
    Models::ModuleData data;
    if (old.is_object())
        for (auto it = old.begin(); it != old.end(); ++it)
            if (it.value().is_string()) data.images.emplace(it.key(), it.value().get<std::string>());
    // With no string entries found, the stored text stays as it was, but the flag below is still
    // set and the conversion is not tried again.
    if (!data.images.empty()) prefs.SetString(Heralda::kPersistentDataKey, data.ToJson());
    prefs.SetInt(Heralda::kMigrationKey, 1);
}

/// Points URLs with a packaged copy at the copy, which the download routine then copies.
void ApplyLocalCache(Models::CrossPromoData& catalogue, const Models::LocalCache& cache) {
    // Edits the catalogue in place, so downloads, record keys and later lookups all see the
    // replaced text. A URL the cache maps to "a/b.png" becomes the streaming assets folder plus
    // "/a/b.png"; a URL it does not list stays as it is. A promo copied out before this step still
    // carries the old URLs and will not match the record.
    const std::string folder = HeraldaUtility::StreamingAssetsFolder().string();
    auto replace = [&](std::string& url) {
        if (auto it = cache.streamingAssets.find(url); it != cache.streamingAssets.end()) url = folder + "/" + it->second;
    };
    for (auto& [key, promo] : catalogue.Promos) {
        for (auto* list : {&promo.hrImages, &promo.mrImages, &promo.lrImages})
            for (std::string& url : *list) replace(url);
        replace(promo.videoUrl);
    }
}

// Keeps duplicates and empty strings. DownloadImages skips repeats itself and treats an empty
// entry as a signal, so filtering here would change what it deletes.
std::vector<std::string> ImageUrls(const Models::CrossPromoData& catalogue) {
    std::vector<std::string> urls;
    for (const auto& [key, promo] : catalogue.Promos)
        for (Resolution r : {Resolution::HighResolution, Resolution::MediumResolution, Resolution::LowResolution})
            urls.insert(urls.end(), promo.Images(r).begin(), promo.Images(r).end());
    return urls;
}

void DeleteDownloadedFile(const std::string& path, Utilities::ILog& log) {
    // A stored record is outside input: it deletes nothing but our own downloads.
    if (!HeraldaUtility::IsDownloadedFile(path)) return log.Warn("Not deleting " + path + ": not a downloaded file");
    // A failed removal is ignored: the caller drops the record entry either way.
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace

Heralda::~Heralda() = default;

Utilities::ILog& Heralda::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void Heralda::OnInject() {
    componentTypes_.Register<engine::VideoPlayer>();
    componentTypes_.Register<Views::CrossPromoImageView>();
    componentTypes_.Register<Views::CrossPromoVideoView>();
    componentTypes_.Register<Views::CrossPromoCard>();
    if (HeraldaConfig* config = Config()) NimbraModule::Nimbra::RegisterConfig(config);
}

// Null only when there is no config. Otherwise it points into the config itself, not at a copy, so
// changes made through it are seen by every getter.
Models::CrossPromoData* Heralda::CrossPromoData() {
    HeraldaConfig* config = Config();
    return config ? &config->CrossPromoData : nullptr;
}

bool Heralda::CanShowCrossPromo() {
    const Models::CrossPromoData* data = CrossPromoData();
    return Instance().Ready() && data && !data->Promos.empty();
}

Models::ModuleData& Heralda::Data() {
    Heralda& self = Instance();
    if (self.moduleData_) return *self.moduleData_;
    // Must come before the read below, since an old bare map has to be rewritten before it is
    // parsed as ModuleData.
    MigrateToPersistentData();
    const std::string stored = Prefs().GetString(kPersistentDataKey, "");
    // An empty record is put in place first, so blank or unreadable text still leaves a usable
    // object, and later calls return it without parsing again.
    self.moduleData_.emplace();
    if (IsBlank(stored)) return *self.moduleData_;
    std::string error;
    if (auto parsed = Models::ModuleData::Parse(stored, error)) {
        self.moduleData_ = std::move(*parsed);
    } else {
        // Unreadable, the record is of no use: the downloads are made again.
        self.Logger().Error("persistentData is unreadable (" + error + "); starting with no downloads");
    }
    return *self.moduleData_;
}

void Heralda::SaveModuleData() {
    // Going through Data() loads the stored record first if that has not happened yet, so an early
    // save cannot replace it with an empty one.
    Prefs().SetString(kPersistentDataKey, Data().ToJson());
    Prefs().Save();
}

void Heralda::OnInitialize(SetResult setResult) {
    // Stored before anything else because the timeout, the failure path and the end of the image
    // downloads all report through this member.
    setResult_ = std::move(setResult);
    auto& nimbra = NimbraModule::Nimbra::Instance();
    if (!nimbra.Ready()) Logger().Warn("Nimbra is required for Heralda. Will continue after Nimbra initialization");
    // The result Nimbra reports is ignored: preparation goes ahead whether it succeeded or failed.
    nimbra.WhenReady([this](Toolkin::InitializationResult) {
        // Listening starts only once Nimbra is ready, so a timeout during the wait for Nimbra is
        // not handled here.
        if (auto* timeouts = Toolkin::TimeoutManager::Instance())
            timeouts->StartListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this, &Heralda::OnTimeout);
        Data();
        videoDownloads_.clear();
        try {
            Prepare();
        } catch (const std::exception& e) {
            Logger().Error("Preparing the cross promotion failed", e);
            StopListening();
            setResult_(Toolkin::InitializationResult::FailedToInitialize);
        }
    });
}

// The order matters. URLs are rewritten before they are collected, so that the record is keyed by
// the final text. Leftovers of earlier downloads are cleared before new ones write their own
// temporary files. Missing files are forgotten before DownloadImages runs, because it skips every
// URL that still has a record entry. The record is saved before success is reported.
void Heralda::Prepare() {
    Models::CrossPromoData& catalogue = *CrossPromoData();
    ApplyLocalCache(catalogue, HeraldaUtility::LoadLocalCache());
    FileDownloader::RemoveUnfinished();
    ForgetMissingFiles();
    Toolkin::RoutineManager::Start(DownloadImages(ImageUrls(catalogue), [this] {
        StopListening();
        SaveModuleData();
        setResult_(Toolkin::InitializationResult::Initialized);
    }));
}

// Checks images and videos alike, but changes only the record in memory; a later SaveModuleData()
// makes it last. A forgotten image is fetched again in this start-up, a forgotten video when
// DownloadVideo is next called for it.
void Heralda::ForgetMissingFiles() {
    for (auto* records : {&Data().images, &Data().videos}) {
        for (auto it = records->begin(); it != records->end();) {
            if (FileExists(it->second)) {
                ++it;
                continue;
            }
            Logger().Warn("Downloaded file of " + it->first + " is gone; it is downloaded again");
            it = records->erase(it);
        }
    }
}

// Parameters are taken by value so that the coroutine frame owns them while it is suspended.
engine::Routine Heralda::DownloadImages(std::vector<std::string> urls, std::function<void()> done) {
    Models::ModuleData& data = Data();
    // One empty URL turns the clean-up off for this run. With a and b on record, the list {a}
    // deletes b, while {a, ""} keeps both. An empty list has no empty URL in it, so it deletes
    // every recorded image.
    const bool keepAll = std::any_of(urls.begin(), urls.end(), [](const std::string& url) { return url.empty(); });
    if (!keepAll) {
        const std::set<std::string> wanted(urls.begin(), urls.end());
        for (auto it = data.images.begin(); it != data.images.end();) {
            if (wanted.contains(it->first)) {
                ++it;
                continue;
            }
            DeleteDownloadedFile(it->second, Logger());
            it = data.images.erase(it);
        }
    }
    // Still counts as finished: done() runs, so start-up succeeds and packaged images can be
    // shown.
    if (!HeraldaUtility::CanDownload()) {
        Logger().Warn(kNoDownloads);
        done();
        co_return;
    }
    // A negative limit becomes 0; cast directly, it would turn into a huge unsigned number and
    // lift the limit.
    const auto maxBytes = static_cast<std::size_t>(std::max(0, Config()->maxImageBytes));
    // Shared with each completion, which removes its own URL. The separate started set never
    // shrinks, so a repeated URL is not requested twice even if its first download has already
    // ended.
    auto pending = std::make_shared<std::set<std::string>>();
    std::set<std::string> started;
    for (const std::string& url : urls) {
        if (url.empty()) {
            Logger().Warn("Image url shouldn't be null or empty.");
        } else if (data.images.contains(url)) {
            Logger().Debug("Already downloaded, skipping... (" + url + ")");
        } else if (started.contains(url)) {
            Logger().Debug("Already downloading, skipping... (" + url + ")");
        } else if (!HeraldaUtility::IsMediaUrl(url)) {
            Logger().Warn("Image url is neither http(s) nor a packaged file, skipping... (" + url + ")");
        } else {
            started.insert(url);
            // Added before the request is made, so that the completion finds it however soon it
            // runs.
            pending->insert(url);
            // The empty extension leaves the saved file with a bare GUID as its name. A failed
            // download adds no record entry but still leaves pending, so the wait below ends and
            // the URL is tried again at the next start-up.
            FileDownloader::Download(url, "", maxBytes, [url, pending](const std::optional<std::string>& path) {
                if (path) Data().images[url] = *path;
                pending->erase(url);
            });
        }
    }
    // A raw pointer: GCC 12 destroys a co_await operand's captures twice; the frame keeps it alive.
    const std::set<std::string>* waiting = pending.get();
    // Passes at once when no download was started.
    co_await engine::WaitUntil([waiting] { return waiting->empty(); });
    done();
}

// Does not cancel downloads under way; their completions still add to the record.
void Heralda::OnTimeout() {
    Logger().Error("Timeout");
    StopListening();
    if (setResult_) setResult_(Toolkin::InitializationResult::FailedToInitialize);
}

void Heralda::StopListening() {
    // The context, object and method must be the same as those given when listening started in
    // OnInitialize.
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this, &Heralda::OnTimeout);
}

Heralda::Promo Heralda::GetRandomPromo() {
    const Models::CrossPromoData* data = CrossPromoData();
    if (!data) return Instance().Logger().Error("PromoData is null!"), std::nullopt;
    if (data->Promos.empty()) return Instance().Logger().Error("PromoData is empty!"), std::nullopt;
    return std::next(data->Promos.begin(), static_cast<std::ptrdiff_t>(RandomIndex(data->Promos.size())))->second;
}

// Only a missing or empty catalogue gives nullopt. An empty or unknown pinned id falls back to a
// random promo.
Heralda::Promo Heralda::GetPinnedPromo() {
    const Models::CrossPromoData* data = CrossPromoData();
    if (!data) return Instance().Logger().Error("PromoData is null!"), std::nullopt;
    if (data->Promos.empty()) return Instance().Logger().Error("PromoData is empty!"), std::nullopt;
    const std::string& id = data->PinnedPromoId;
    if (id.empty()) {
        Instance().Logger().Warn("PinnedPromoId is invalid! Selecting random.");
        return GetRandomPromo();
    }
    if (auto it = data->Promos.find(id); it != data->Promos.end()) return it->second;
    Instance().Logger().Warn("No promotion data found for pinned promo id " + id + ". Selecting random.");
    return GetRandomPromo();
}

// Uses the given text directly as a promo key. An empty catalogue has no check of its own here:
// the lookup misses and GetRandomPromo logs the error and returns nullopt.
Heralda::Promo Heralda::GetMappedPromo(const std::string& map) {
    const Models::CrossPromoData* data = CrossPromoData();
    if (!data) return Instance().Logger().Error("PromoData is null!"), std::nullopt;
    if (map.empty()) {
        Instance().Logger().Warn("Invalid map. Selecting random.");
        return GetRandomPromo();
    }
    if (auto it = data->Promos.find(map); it != data->Promos.end()) return it->second;
    Instance().Logger().Warn("No promotion data found for " + map + ". Selecting random.");
    return GetRandomPromo();
}

// Reads only files already on disk and never starts a download. Each failure logs a warning and
// goes to the packaged image, so the result is null only when that one cannot be loaded either.
std::shared_ptr<engine::Texture> Heralda::LoadImage(const Models::CrossPromo& promo, Resolution resolution, int index) {
    Utilities::ILog& log = Instance().Logger();
    auto fallBack = [&](const std::string& warning) {
        log.Warn(warning);
        return LoadLocalImage(promo);
    };
    const std::vector<std::string>& urls = promo.Images(resolution);
    if (urls.empty()) return fallBack("imageUrls is empty! Local image will be used instead.");
    // With 2 URLs, an index of 5 or -1 is replaced by a random 0 or 1, and the loading goes on
    // from there.
    if (index < 0 || static_cast<std::size_t>(index) >= urls.size()) {
        log.Warn(fmt::format("imageUrls has less elements than {0}. Random index will be used instead.", index));
        index = static_cast<int>(RandomIndex(urls.size()));
    }
    const std::string& url = urls[static_cast<std::size_t>(index)];
    if (url.empty()) return fallBack(fmt::format("imageUrl is invalid for index {0}. Local image will be used instead.", index));
    const Models::ModuleData& data = Data();
    auto it = data.images.find(url);
    if (it == data.images.end() || IsBlank(it->second))
        return fallBack("imagePath is invalid. Local image will be used instead.");
    const std::string& path = it->second;
    if (!FileExists(path)) return fallBack("File on \"" + path + "\" doesn't exist. Local image will be used instead.");
    std::error_code error;
    // On failure file_size returns the largest value, not 0, so the error has to be tested as
    // well.
    if (fs::file_size(path, error) == 0 || error) return fallBack("File is invalid. Local image will be used instead.");
    const HeraldaConfig& config = *Config();
    std::string problem;
    auto texture = engine::ImageDecoder::Load(path, static_cast<std::size_t>(std::max(0, config.maxImageBytes)),
                                              static_cast<std::size_t>(std::max(0, config.maxImagePixels)), problem);
    if (!texture) return fallBack("File is not a usable image (" + problem + "). Local image will be used instead.");
    return texture;
}

std::shared_ptr<engine::Texture> Heralda::LoadRandomImage(const Models::CrossPromo& promo, Resolution resolution) {
    const auto& urls = promo.Images(resolution);
    // LoadImage would fall back too; checking here lets the warning name the resolution and keeps
    // RandomIndex from being called with 0.
    if (urls.empty()) {
        Instance().Logger().Warn("imageUrls is empty for " + std::string(ToString(resolution)) +
                                 ". Local image will be used instead.");
        return LoadLocalImage(promo);
    }
    return LoadImage(promo, resolution, static_cast<int>(RandomIndex(urls.size())));
}

std::shared_ptr<engine::Texture> Heralda::LoadLocalImage(const Models::CrossPromo& promo) {
    Utilities::ILog& log = Instance().Logger();
    if (promo.localImagePath.empty()) return log.Error("localImagePath is invalid"), nullptr;
    const engine::Resources& resources = engine::World::Current().resources();
    // "promo/card" is first sought as "promo/card.png". A path that already has its extension
    // misses here and is found by the second lookup, as written.
    auto file = resources.Locate(promo.localImagePath + ".png");
    if (!file) file = resources.Locate(promo.localImagePath);
    if (!file) return log.Error("Packaged image " + promo.localImagePath + " is missing"), nullptr;
    std::string problem;
    const HeraldaConfig& config = *Config();
    auto texture = engine::ImageDecoder::Load(file->string(), static_cast<std::size_t>(std::max(0, config.maxImageBytes)),
                                              static_cast<std::size_t>(std::max(0, config.maxImagePixels)), problem);
    if (!texture) log.Error("Packaged image " + promo.localImagePath + " does not decode: " + problem);
    return texture;
}

// Looks at the record only, not at the disk. If the file has been deleted since start-up this
// still returns true, while GetVideoPath returns nullopt.
bool Heralda::IsVideoAvailable(const Models::CrossPromo& promo) {
    return !IsBlank(promo.videoUrl) && Data().videos.contains(promo.videoUrl);
}

std::optional<std::string> Heralda::GetVideoPath(const Models::CrossPromo& promo) {
    Utilities::ILog& log = Instance().Logger();
    if (IsBlank(promo.videoUrl)) return log.Error("No video promotion available for " + promo.title), std::nullopt;
    const auto& videos = Data().videos;
    auto it = videos.find(promo.videoUrl);
    if (it == videos.end()) return log.Error("Video path for " + promo.title + " is invalid."), std::nullopt;
    if (IsBlank(it->second)) return log.Error("Video path for " + promo.title + " is invalid"), std::nullopt;
    if (!FileExists(it->second)) return log.Error("Video file for " + promo.title + " doesn't exist"), std::nullopt;
    return it->second;
}

std::optional<std::string> Heralda::GetLocalVideoPath(const Models::CrossPromo& promo) {
    if (IsBlank(promo.localVideoPath)) {
        Instance().Logger().Error("No local video promotion available for " + promo.title);
        return std::nullopt;
    }
    // The catalogue is remote: its path may name a packaged video and nothing else.
    const auto path = HeraldaUtility::StreamingAsset(promo.localVideoPath);
    if (!path) {
        Instance().Logger().Error("Local video path of " + promo.title + " leaves the streaming assets: " +
                                  promo.localVideoPath);
        return std::nullopt;
    }
    return path->string();
}

// Returns null whenever no download is running for the caller to follow: the promo is absent, its
// video is already on record, or the request is refused. IsVideoAvailable tells the second case
// from the others.
Heralda::Operation Heralda::DownloadVideo(const Promo& promo) {
    if (!promo) return nullptr;
    Heralda& self = Instance();
    // A copy, because the completion needs the URL after the caller's promo may be gone.
    const std::string url = promo->videoUrl;
    if (IsBlank(url)) return self.Logger().Error("No video promotion available for " + promo->title), nullptr;
    if (Data().videos.contains(url)) return nullptr;
    // A second call during a download gets the running operation instead of starting another.
    if (auto it = self.videoDownloads_.find(url); it != self.videoDownloads_.end()) return it->second;
    if (!HeraldaUtility::CanDownload()) return self.Logger().Warn(kNoDownloads), nullptr;
    if (!HeraldaUtility::IsMediaUrl(url))
        return self.Logger().Warn("Video url is neither http(s) nor a packaged file: " + url), nullptr;
    // It becomes part of a file name in the player's data folder.
    if (!HeraldaUtility::IsVideoExtension(promo->remoteVideoExtension))
        return self.Logger().Error("Video extension of " + promo->title + " is not a dot and 1 to 5 letters or digits: " +
                                   promo->remoteVideoExtension),
               nullptr;
    const auto maxBytes = static_cast<std::size_t>(std::max(0, Config()->maxVideoBytes));
    Operation operation = FileDownloader::Download(url, promo->remoteVideoExtension, maxBytes,
                                                   [&self, url](const std::optional<std::string>& path) {
                                                       // Removed on failure too, so that the next call can
                                                       // try again. A success is saved at once, unlike
                                                       // images, which are saved together at the end of
                                                       // start-up.
                                                       self.videoDownloads_.erase(url);
                                                       if (!path) return;
                                                       Data().videos[url] = *path;
                                                       self.SaveModuleData();
                                                   });
    self.videoDownloads_[url] = operation;
    return operation;
}

void Heralda::Click(const Models::CrossPromo& promo) {
    Heralda& self = Instance();
    // One impression at a time: further clicks, for any promo, are dropped until the response
    // arrives.
    if (self.sendingImpression_) return;
    self.sendingImpression_ = true;
    // Copied because the callback runs later, when the promo reference may no longer be valid.
    const std::string clickUrl = promo.clickUrl, impressionUrl = promo.impressionUrl;
    self.Logger().Debug("Clicked cross promo link: " + clickUrl + ". Sending impression...");
    engine::WebRequests::Of(engine::World::Current())
        .Get({.url = engine::EndpointOverride::Resolve(impressionUrl), .timeoutSeconds = 10, .maxResponseBytes = 64u << 10},
             [&self, clickUrl, impressionUrl](const engine::WebResponse&) {
                 // Cleared before the link is opened, so clicks count again from here on.
                 self.sendingImpression_ = false;
                 self.Logger().Info("Impression sent: " + impressionUrl + ". Opening " + clickUrl + "...");
                 engine::Application::Get().OpenURL(clickUrl);
             });
}

}  // namespace BrenmoorGames::HeraldaModule
