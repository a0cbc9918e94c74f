/*
 * Checks how the record of streamed assets is kept and which addresses and paths the helpers
 * accept. Each test calls NewLaunch with an empty catalogue first, so the results come from the
 * helper under test and not from catalogue entries.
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
    // Loading comes before the write so that the missing-file case runs: it gives an empty map and
    // a log line instead of a failure.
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
    // The row ending in "/../secret" begins with the packaged folder's text but resolves outside
    // it, so a bare prefix comparison would not pass. The folder itself is refused too.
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

TEST_F(HeraldaUtilityTest, OnlyFilesDirectlyInTheDataFolderCountAsDownloads) {
    NewLaunch(Catalogue({}));
    EXPECT_TRUE(HeraldaUtility::IsDownloadedFile(data.path() / "0a1b2c3d-0000-4000-8000-000000000000"));
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path() / "sub" / "file"));
    // The text starts with the data folder, but the file it names sits in the parent directory.
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path() / ".." / "file"));
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile("relative"));
    EXPECT_FALSE(HeraldaUtility::IsDownloadedFile(data.path()));
}

}  // namespace
}  // namespace heraldatest
