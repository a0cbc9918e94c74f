/*
 * Exercises the static helpers of HeraldaUtility: the local cache record is written and read back,
 * and three predicates are run over accepted and refused addresses, file paths and extensions. The
 * fixture tests begin with NewLaunch on an empty catalogue before they call a helper. The
 * extension test touches no folder, so it is a plain TEST without the fixture.
 */
#include "sdk/crosspromo/HeraldaUtility.h"

#include <gtest/gtest.h>

#include "sdk/crosspromo/HeraldaFixture.h"

namespace heraldatest {
namespace {

using BrenmoorGames::HeraldaModule::Models::LocalCache;

using HeraldaUtilityTest = HeraldaFixture;

TEST_F(HeraldaUtilityTest, TheWrittenLocalCacheIsReadBackAndAMissingOneIsEmpty) {
    NewLaunch(Catalogue({}));
    // Has to come before the write below: with no cache file yet, loading returns an empty record
    // and logs the failed path instead of throwing.
    EXPECT_TRUE(HeraldaUtility::LoadLocalCache().streamingAssets.empty());
    EXPECT_TRUE(Logged("Failed to load resource: " + HeraldaUtility::LocalCacheFile() + "! "));
    LocalCache cache;
    cache.streamingAssets["https://cdn.example/a.png"] = "CrossPromo/a.png";
    ASSERT_TRUE(HeraldaUtility::WriteLocalCache(cache));
    EXPECT_EQ(HeraldaUtility::LoadLocalCache().streamingAssets, cache.streamingAssets);
}

TEST_F(HeraldaUtilityTest, OnlyWebAddressesAndPackagedFilesAreMedia) {
    NewLaunch(Catalogue({}));
    const std::string packaged = HeraldaUtility::StreamingAssetsFolder().string();
    // The traversal entry starts with the packaged folder's own path, so a bare prefix comparison
    // would accept it. The folder itself is refused too, as is a relative path.
    const std::pair<std::string, bool> cases[] = {
        {"https://cdn.example/a.png", true},
        {"http://cdn.example/a.png", true},
        {packaged + "/CrossPromo/a.png", true},
        {packaged + "/../secret", false},
        {packaged, false},
        {"CrossPromo/a.png", false},
        {"/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://cdn.example/a.png", false},
        {"", false},
    };
    for (const auto& [url, media] : cases) EXPECT_EQ(HeraldaUtility::IsMediaUrl(url), media) << url;
}

TEST_F(HeraldaUtilityTest, OnlyGuidNamedFilesDirectlyInTheDataFolderCountAsDownloads) {
    NewLaunch(Catalogue({}));
    EXPECT_TRUE(HeraldaUtility::IsDownloadedFile(data.path() / "0a1b2c3d-0000-4000-8000-000000000000"));
    // A name is 36 lower-case characters in GUID form, with at most a short extension. The names
    // below miss that by one property at a time, such as upper case, one digit too few or an
    // underscore.
    EXPECT_TRUE(HeraldaUtility::IsDownloadedFile(data.path() / "0a1b2c3d-0000-4000-8000-000000000000.y4m"));
    // The player's own files beside them, whatever a record says.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite.backup", "events.sqlite", "notifications.json",
                             "0A1B2C3D-0000-4000-8000-000000000000", "0a1b2c3d-0000-4000-8000-000000000000.sqlite.backup",
                             "0a1b2c3d-0000-4000-8000-00000000000", "0a1b2c3d_0000-4000-8000-000000000000"})
        EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path() / name)) << name;
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path() / "sub" / "file"));
    // The parent here is the data folder followed by "..", which is not the data folder itself.
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path() / ".." / "file"));
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile("relative"));
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path()));
}

TEST(HeraldaVideoExtensionTest, IsEmptyOrADotAndUpToFiveLettersOrDigits) {
    // The limit counts what follows the dot: ".webm1" has five characters and passes, ".webm12"
    // has six and fails.
    for (const char* good : {"", ".y4m", ".mp4", ".webm1", ".M4V"}) EXPECT_TRUE(HeraldaUtility::IsVideoExtension(good)) << good;
    for (const char* bad : {".", "mp4", ".webm12", "/../../prefs.sqlite", ".y4m/", ". mp4", ".mp-4"})
        EXPECT_FALSE(HeraldaUtility::IsVideoExtension(bad)) << bad;
}

}  // namespace
}  // namespace heraldatest
