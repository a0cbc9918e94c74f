/*
 * Runs Heralda through whole launches and checks what it downloads, what it saves in the
 * preferences and which files it leaves in the data folder. The usual course is NewLaunch, Start
 * and then a look at Stored, DataFiles and Requests; a second NewLaunch shows how saved records
 * meet the same or a changed catalogue. Tests of odd starting states alter preferences, files or
 * folders between NewLaunch and Start, because NewLaunch sets up all three. The later tests cover
 * video downloads, taps and the choice of a promo.
 */
#include "sdk/crosspromo/Heralda.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/net/WebOperation.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "sdk/core/runtime/TimeoutManager.h"
#include "sdk/crosspromo/HeraldaFixture.h"

using BrenmoorGames::HeraldaModule::Resolution;
using BrenmoorGames::HeraldaModule::Models::CrossPromo;
using BrenmoorGames::HeraldaModule::Models::ModuleData;

namespace heraldatest {
namespace {

// A version 4 GUID in lower case: the third group starts with 4 and the fourth with 8, 9, a or b.
// It is used with regex_match, which must cover the whole name, so a file extension would fail.
const std::regex kGuidName("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// Parses the saved preference instead of asking Heralda::Data(), so it shows what the next launch
// would read. Unreadable data fails the test but returns an empty record, so the caller can carry
// on; an ASSERT is not possible in a function that returns a value.
ModuleData Stored(engine::PlayerPrefs& prefs) {
    std::string error;
    auto data = ModuleData::Parse(prefs.GetString(Heralda::kPersistentDataKey), error);
    EXPECT_TRUE(data) << error;
    return data.value_or(ModuleData{});
}

using HeraldaTest = HeraldaFixture;

TEST_F(HeraldaTest, FirstStartDownloadsEveryImageUnderGuidNamesAndTheSecondNone) {
    NewLaunch(Catalogue({{"a", Promo("a")}, {"b", Promo("b")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const ModuleData stored = Stored(prefs());
    // Two promos with three resolutions of one image each give six.
    ASSERT_EQ(stored.images.size(), 6u);
    for (const char* name : {"/a-hr.png", "/a-mr.png", "/a-lr.png", "/b-hr.png", "/b-mr.png", "/b-lr.png"}) {
        EXPECT_EQ(Requests(name), 1) << name;
        auto it = stored.images.find(Url(name));
        // Must stop the test here, since the iterator is dereferenced next.
        ASSERT_NE(it, stored.images.end()) << name;
        const std::filesystem::path file = it->second;
        EXPECT_EQ(file.parent_path(), data.path());
        EXPECT_TRUE(std::regex_match(file.filename().string(), kGuidName)) << file;
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
    }
    EXPECT_EQ(DataFiles().size(), 6u);
    // Starting fetches images only; a video waits until something asks for it.
    EXPECT_TRUE(stored.videos.empty());

    NewLaunch(Catalogue({{"a", Promo("a")}, {"b", Promo("b")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    // Counts run on across launches, so one still means the first launch's request and no new one.
    EXPECT_EQ(Requests("/a-hr.png"), 1);
    EXPECT_EQ(Requests("/b-lr.png"), 1);
    EXPECT_TRUE(Logged("Already downloaded, skipping... (" + Url("/a-hr.png") + ")"));
    EXPECT_EQ(Stored(prefs()).images, stored.images);
}

TEST_F(HeraldaTest, APromoRemovedFromTheCatalogueHasItsFilesDeleted) {
    NewLaunch(Catalogue({{"a", Promo("a")}, {"b", Promo("b")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const ModuleData first = Stored(prefs());

    NewLaunch(Catalogue({{"a", Promo("a")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const ModuleData second = Stored(prefs());
    EXPECT_EQ(second.images.size(), 3u);
    // Walks the first launch's records, because the second no longer holds the paths of promo b's
    // files. A url containing "/b-" must have lost both its record and its file.
    for (const auto& [url, path] : first.images) {
        const bool kept = url.find("/b-") == std::string::npos;
        EXPECT_EQ(second.images.contains(url), kept) << url;
        EXPECT_EQ(std::filesystem::exists(path), kept) << url;
    }
}

TEST_F(HeraldaTest, AnEmptyImageUrlKeepsEveryRecordedImage) {
    NewLaunch(Catalogue({{"a", Promo("a")}, {"b", Promo("b")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    nlohmann::json a = Promo("a");
    // Promo b is gone from this catalogue as well, which would normally leave three images. One
    // empty url makes the cleanup stop short, so all six records and files stay.
    a["lrImages"].push_back("");
    NewLaunch(Catalogue({{"a", a}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    EXPECT_TRUE(Logged("Image url shouldn't be null or empty."));
    EXPECT_EQ(Stored(prefs()).images.size(), 6u);
    EXPECT_EQ(DataFiles().size(), 6u);
}

TEST_F(HeraldaTest, FailedDownloadsAreNotRecordedAndAreTriedAgainAtTheNextStart) {
    nlohmann::json a = Promo("a");
    // Replaces the one high-resolution image by four that fail in different ways; the medium and
    // low ones still work, hence two records now and six once the server is healthy.
    a["hrImages"] = {Url("/missing.png"), Url("/empty.png"), Url("/cut.png"), Url("/big.png")};
    NewLaunch(Catalogue({{"a", a}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    const ModuleData first = Stored(prefs());
    EXPECT_EQ(first.images.size(), 2u) << "only the two good images";
    for (const char* name : {"/missing.png", "/empty.png", "/cut.png", "/big.png"})
        EXPECT_FALSE(first.images.contains(Url(name))) << name;
    EXPECT_EQ(DataFiles().size(), 2u) << "nothing is left of a failed download";
    EXPECT_TRUE(Logged("Download failed, will try again next start: " + Url("/missing.png")));
    EXPECT_TRUE(Logged("Download returned nothing, will try again next start: " + Url("/empty.png")));

    // Set before the second launch, so its requests to the four addresses get valid images.
    healthy = true;
    NewLaunch(Catalogue({{"a", a}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    for (const char* name : {"/missing.png", "/empty.png", "/cut.png", "/big.png"}) {
        // A lower bound: at least one request from each launch, without fixing how often one
        // launch may try.
        EXPECT_GE(Requests(name), 2) << name;
        EXPECT_TRUE(Stored(prefs()).images.contains(Url(name))) << name;
    }
    EXPECT_EQ(DataFiles().size(), 6u);
}

TEST_F(HeraldaTest, LeftoversOfAKilledDownloadAreRemovedAndItsFileFetchedAgain) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    // What a process killed while writing leaves: an unfinished file and no record.
    std::ofstream(data.path() / "0a1b2c3d-0000-4000-8000-000000000000.part") << "\x89PN";
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    // The three images of the promo and nothing else, so the leftover was deleted and not counted
    // as a download.
    EXPECT_EQ(DataFiles().size(), 3u);
    for (const std::string& name : DataFiles()) EXPECT_FALSE(name.ends_with(".part")) << name;
}

TEST_F(HeraldaTest, ARecordWhoseFileIsGoneIsDownloadedAgain) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    // Deletes the file but leaves its record, so the next start has to look at the disk and not
    // trust the record alone.
    std::filesystem::remove(Stored(prefs()).images.at(Url("/a-mr.png")));
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    EXPECT_EQ(Requests("/a-mr.png"), 2);
    EXPECT_TRUE(std::filesystem::exists(Stored(prefs()).images.at(Url("/a-mr.png"))));
}

TEST_F(HeraldaTest, UrlsThatAreNeitherWebNorPackagedAreNotFetched) {
    testsupport::TempDir outside;
    std::ofstream(outside.path() / "secret") << "keep";
    nlohmann::json a = Promo("a");
    // Four forms to refuse: a file url, a bare path, another scheme, and a packaged path that
    // climbs out of its folder with "..". Only the medium and low images remain, which gives two
    // records.
    a["hrImages"] = {"file://" + (outside.path() / "secret").string(), (outside.path() / "secret").string(),
                     "ftp://example.com/x.png", "StreamingAssets/../../secret"};
    NewLaunch(Catalogue({{"a", a}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    EXPECT_EQ(Stored(prefs()).images.size(), 2u);
    EXPECT_TRUE(Logged("Image url is neither http(s) nor a packaged file, skipping... (ftp://example.com/x.png)"));
}

TEST_F(HeraldaTest, AStoredRecordNeverDeletesAFileOutsideTheDataFolder) {
    testsupport::TempDir outside;
    const std::string victim = (outside.path() / "precious").string();
    std::ofstream(victim) << "keep";
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    ModuleData tampered;
    // This url is not in the catalogue, so the start drops its record, and the removal test above
    // shows that the file normally goes with it. Here the path lies outside the data folder and
    // the file must stay.
    tampered.images["https://gone.example/x.png"] = victim;
    // Marks the migration as done, so the text set next is read as module data and not as an old
    // url map.
    prefs().SetInt(Heralda::kMigrationKey, 1);
    prefs().SetString(Heralda::kPersistentDataKey, tampered.ToJson());
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    EXPECT_TRUE(std::filesystem::exists(victim));
    EXPECT_FALSE(Stored(prefs()).images.contains("https://gone.example/x.png"));
}

TEST_F(HeraldaTest, UnreadableStoredDataStartsAfresh) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    prefs().SetInt(Heralda::kMigrationKey, 1);
    // One key without a value cannot be paired, so parsing fails. The module then starts with no
    // records and downloads all three images again.
    prefs().SetString(Heralda::kPersistentDataKey, R"({"images": {"m_keys": ["x"], "m_values": []}})");
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    EXPECT_TRUE(Logged("persistentData is unreadable"));
    EXPECT_EQ(Stored(prefs()).images.size(), 3u);
}

TEST_F(HeraldaTest, TheMigrationTurnsAnOldUrlMapIntoModuleDataOnce) {
    NewLaunch(Catalogue({}));
    prefs().SetString(Heralda::kPersistentDataKey, R"({"https://old.example/a.png": "/data/a"})");
    // No Start is needed: the first access to Data() migrates. The old form maps urls straight to
    // paths; its entries become images, the new text is saved and the key is set to 1.
    const ModuleData& migrated = Heralda::Data();
    EXPECT_EQ(prefs().GetInt(Heralda::kMigrationKey), 1);
    EXPECT_EQ(migrated.images.at("https://old.example/a.png"), "/data/a");
    EXPECT_EQ(Stored(prefs()).images.size(), 1u);
    EXPECT_TRUE(migrated.videos.empty());
}

TEST_F(HeraldaTest, TheSharedInitializationTimeoutFailsTheModule) {
    nlohmann::json a = Promo("a");
    NewLaunch(Catalogue({{"a", a}}));
    auto& timeouts = *BrenmoorGames::Toolkin::TimeoutManager::Instance();
    timeouts.CreateContext(BrenmoorGames::Toolkin::TimeoutManager::InitializationContext, 0.05f);
    // Waits until the context has expired before Start, so the module meets a timeout that has
    // already passed and the result does not depend on download speed.
    StepUntil([&] { return timeouts.HasTimedOut(BrenmoorGames::Toolkin::TimeoutManager::InitializationContext); });
    EXPECT_EQ(Start(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Logged("Timeout"));
}

TEST_F(HeraldaTest, TwoVideoRequestsShareOneDownloadAndTheFileIsRecordedOnce) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    auto promo = Heralda::GetMappedPromo("a");
    auto first = Heralda::DownloadVideo(promo);
    // No frame runs between the two calls, so the second comes while the first download is still
    // pending and must get the same operation.
    auto second = Heralda::DownloadVideo(promo);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(Heralda::IsVideoAvailable(*promo));
    StepUntil([&] { return first->isDone(); });
    // The record may follow a few frames after the operation is done, hence a second, short wait.
    StepUntil([&] { return Heralda::IsVideoAvailable(*promo); }, 10);
    EXPECT_EQ(Requests("/video.mp4"), 1);
    const auto path = Heralda::GetVideoPath(*promo);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->ends_with(".mp4"));
    EXPECT_EQ(Stored(prefs()).videos.at(Url("/video.mp4")), *path);
    // With the file recorded there is no operation to return, so the result is null.
    EXPECT_FALSE(Heralda::DownloadVideo(promo)) << "nothing left to download";
}

TEST_F(HeraldaTest, ATapSendsTheImpressionBeforeOpeningTheStoreAndIgnoresASecondTap) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    engine::Application::Get().SetUrlOpener({});
    const CrossPromo promo = *Heralda::GetMappedPromo("a");
    // The application object is shared between tests and may still hold an address, so changes are
    // measured against this value.
    const std::string opened = engine::Application::Get().lastOpenedURL();
    Heralda::Click(promo);
    // Both taps come before any frame, so the second arrives while the impression is still
    // pending; the single request below shows that it was dropped.
    Heralda::Click(promo);
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), opened) << "not before the impression";
    // The store address may open only once the impression has been answered, which takes frames.
    StepUntil([&] { return engine::Application::Get().lastOpenedURL() != opened; });
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), promo.clickUrl);
    EXPECT_EQ(Requests("/impression"), 1);
    EXPECT_TRUE(Logged("Clicked cross promo link: " + promo.clickUrl + ". Sending impression..."));
    EXPECT_TRUE(Logged("Impression sent: " + promo.impressionUrl + ". Opening " + promo.clickUrl + "..."));
}

TEST_F(HeraldaTest, PromoChoiceFallsBackToARandomPromo) {
    NewLaunch(Catalogue({{"a", Promo("a")}, {"b", Promo("b")}}, "b"));
    // No Start here: choosing a promo needs only the configured catalogue.
    EXPECT_EQ(Heralda::GetPinnedPromo()->title, "Game b");
    EXPECT_EQ(Heralda::GetMappedPromo("a")->title, "Game a");
    EXPECT_TRUE(Heralda::GetMappedPromo("zzz"));
    EXPECT_TRUE(Logged("No promotion data found for zzz. Selecting random."));
    EXPECT_TRUE(Heralda::GetMappedPromo(""));
    EXPECT_TRUE(Logged("Invalid map. Selecting random."));
    std::set<std::string> seen;
    // With two promos and even odds, 64 draws miss one of them with a chance of 2 in 2^64, so the
    // random choice does not make this test flaky.
    for (int i = 0; i < 64; ++i) seen.insert(Heralda::GetRandomPromo()->title);
    EXPECT_EQ(seen.size(), 2u);

    NewLaunch(Catalogue({}));
    // With an empty catalogue even the random fallback has nothing to pick and returns null.
    EXPECT_FALSE(Heralda::GetRandomPromo());
    EXPECT_TRUE(Logged("PromoData is empty!"));
}

TEST_F(HeraldaTest, AnUnwritableDataFolderDownloadsNothingAndShowsPackagedMedia) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    // Must follow NewLaunch, which sets both folders itself. An empty data path leaves nowhere to
    // write, yet initialization still succeeds.
    HeraldaUtility::SetFolders(HeraldaUtility::StreamingAssetsFolder(), {});
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    EXPECT_EQ(Requests("/a-hr.png"), 0);
    EXPECT_FALSE(Heralda::DownloadVideo(Heralda::GetMappedPromo("a")));
    EXPECT_TRUE(Logged("The data folder cannot be written: nothing is downloaded, packaged media are shown"));
    const auto texture = Heralda::LoadRandomImage(*Heralda::GetMappedPromo("a"), Resolution::HighResolution);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2) << "the packaged image";
}

}  // namespace
}  // namespace heraldatest
