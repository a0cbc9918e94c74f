/*
 * Checks how an image or video path is chosen for a promo and what is logged when the wanted one
 * can't be used. Tests fill Heralda::Data() by hand with a map from URL to local file, standing in
 * for finished downloads, then ask for an image or a path. Downloaded and packaged images differ
 * in size, so the size of the returned texture tells which one was loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Texture.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/crosspromo/HeraldaFixture.h"

using BrenmoorGames::HeraldaModule::Resolution;
using BrenmoorGames::HeraldaModule::Models::CrossPromo;

namespace heraldatest {
namespace {

// The packaged fall-back is 2 x 1 pixels, downloaded images 3 x 2.
bool IsFallback(const std::shared_ptr<engine::Texture>& texture) {
    // A null texture counts as no fall-back, so a failed load can't pass for one.
    return texture && texture->width() == 2 && texture->height() == 1;
}

class HeraldaImageTest : public HeraldaFixture {
protected:
    // Launches with an empty catalogue, so the promos and download records used are those each
    // test makes itself.
    HeraldaImageTest() { NewLaunch(Catalogue({})); }

    /// Records `bytes` as the downloaded file of `url` (no bytes: a record without a file).
    void Record(const std::string& url, const std::optional<std::string>& bytes) {
        // The counter gives every record its own path, also when no file is written, so a
        // "missing" file can't turn out to be one left by an earlier record.
        const std::string path = (data.path() / ("file" + std::to_string(files_++))).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before anything loads them.
        if (bytes) std::ofstream(path, std::ios::binary) << *bytes;
        Heralda::Data().images[url] = path;
    }
    int files_ = 0;
};

TEST_F(HeraldaImageTest, ADownloadedImageLoadsAtItsSize) {
    CrossPromo promo{.localImagePath = "CrossPromo/Fallback", .mrImages = {"https://x/mr.png"}};
    Record("https://x/mr.png", testsupport::PngBytes(3, 2, {0, 200, 0}));
    auto texture = Heralda::LoadImage(promo, Resolution::MediumResolution, 0);
    // Stops the test on null, since the next lines dereference the texture.
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
}

struct Fallback {
    const char* name;
    std::vector<std::string> urls;
    int index;
    std::optional<std::string> recorded;  // the file of urls[0]; nullopt: recorded without a file
    // Whether the URL is recorded at all; when false, recorded is ignored and the URL counts as
    // not downloaded.
    bool record;
    std::string warning;
};

TEST_F(HeraldaImageTest, EveryUnusableImageFallsBackToThePackagedOneWithItsWarning) {
    const std::string url = "https://x/hr.png";
    const std::string png = testsupport::PngBytes(3, 2, {0, 200, 0});
    // Ordered by how far a load gets: no URL to pick, no record for it, no file behind the record,
    // and finally a file whose contents can't be used. The truncated case loses its last 20 bytes,
    // which takes away the closing 12-byte chunk of the PNG and 8 bytes before it.
    const Fallback cases[] = {
        {"no images", {}, 0, {}, false, "imageUrls is empty! Local image will be used instead."},
        {"empty url", {""}, 0, {}, false, "imageUrl is invalid for index 0. Local image will be used instead."},
        {"not downloaded", {url}, 0, {}, false, "imagePath is invalid. Local image will be used instead."},
        {"file gone", {url}, 0, std::nullopt, true, "doesn't exist. Local image will be used instead."},
        {"empty file", {url}, 0, std::string(), true, "File is invalid. Local image will be used instead."},
        {"not an image", {url}, 0, std::string("<html>oops</html>"), true, "Local image will be used instead."},
        {"beyond the pixel cap", {url}, 0, testsupport::PngBytes(3, 2, {1, 1, 1}, 1u << 24), true,
         "exceeds the limit"},
        {"truncated", {url}, 0, png.substr(0, png.size() - 20), true, "Local image will be used instead."},
    };
    for (const Fallback& c : cases) {
        // Most cases share one URL, so a record left by the previous case would decide the next.
        Heralda::Data().images.clear();
        if (c.record) Record(url, c.recorded);
        CrossPromo promo{.localImagePath = "CrossPromo/Fallback", .hrImages = c.urls};
        EXPECT_TRUE(IsFallback(Heralda::LoadImage(promo, Resolution::HighResolution, c.index))) << c.name;
        EXPECT_TRUE(Logged(c.warning)) << c.name;
    }
}

TEST_F(HeraldaImageTest, AnIndexBeyondTheListTakesARandomOne) {
    CrossPromo promo{.localImagePath = "CrossPromo/Fallback", .lrImages = {"https://x/lr.png"}};
    Record("https://x/lr.png", testsupport::PngBytes(3, 2, {0, 200, 0}));
    // Index 5 is past a list of one, and the random pick can then only be entry 0, so the result
    // is predictable.
    auto texture = Heralda::LoadImage(promo, Resolution::LowResolution, 5);
    EXPECT_TRUE(Logged("imageUrls has less elements than 5. Random index will be used instead."));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
}

TEST_F(HeraldaImageTest, AnEmptyListAtTheRandomResolutionNamesIt) {
    CrossPromo promo{.localImagePath = "CrossPromo/Fallback", .hrImages = {"https://x/hr.png"}};
    // The promo does have a high-resolution image; an empty list at the requested resolution falls
    // back to the packaged image and doesn't borrow from another list.
    EXPECT_TRUE(IsFallback(Heralda::LoadRandomImage(promo, Resolution::MediumResolution)));
    EXPECT_TRUE(Logged("imageUrls is empty for MediumResolution. Local image will be used instead."));
}

TEST_F(HeraldaImageTest, WithoutAPackagedImageThereIsNothing) {
    // With neither URLs nor a local path there is nothing to fall back to, so the result is null.
    // The last check has a path, but one that leads to no packaged image.
    EXPECT_FALSE(Heralda::LoadImage(CrossPromo{}, Resolution::HighResolution, 0));
    EXPECT_TRUE(Logged("localImagePath is invalid"));
    EXPECT_FALSE(Heralda::LoadLocalImage(CrossPromo{.localImagePath = "CrossPromo/None"}));
}

TEST_F(HeraldaImageTest, VideoPathsNameWhatIsMissing) {
    CrossPromo promo{.title = "Sky Knots", .videoUrl = "https://x/v.mp4", .localVideoPath = "CrossPromo/v.y4m"};
    // The three lookups fail one step later each time: no video URL, then a URL without a download
    // record, then a record whose file is not on disk. Each step has its own message.
    EXPECT_FALSE(Heralda::GetVideoPath(CrossPromo{.title = "Sky Knots"}));
    EXPECT_TRUE(Logged("No video promotion available for Sky Knots"));
    EXPECT_FALSE(Heralda::GetVideoPath(promo));
    EXPECT_TRUE(Logged("Video path for Sky Knots is invalid."));
    Heralda::Data().videos["https://x/v.mp4"] = (data.path() / "gone.mp4").string();
    EXPECT_FALSE(Heralda::GetVideoPath(promo));
    EXPECT_TRUE(Logged("Video file for Sky Knots doesn't exist"));
    EXPECT_EQ(Heralda::GetLocalVideoPath(promo),
              HeraldaUtility::StreamingAssetsFolder().string() + "/CrossPromo/v.y4m");
    EXPECT_FALSE(Heralda::GetLocalVideoPath(CrossPromo{.title = "Sky Knots"}));
    // The catalogue is remote: a path out of the streaming assets names nothing.
    for (const char* outside : {"../../prefs.sqlite", "CrossPromo/../../x.y4m"}) {
        // The second path first enters a folder: one level down and two up still ends above the
        // streaming assets, so looking only at the start of the path would miss it.
        EXPECT_FALSE(Heralda::GetLocalVideoPath(CrossPromo{.title = "Sky Knots", .localVideoPath = outside})) << outside;
        EXPECT_TRUE(Logged(std::string("Local video path of Sky Knots leaves the streaming assets: ") + outside));
    }
}

}  // namespace
}  // namespace heraldatest
