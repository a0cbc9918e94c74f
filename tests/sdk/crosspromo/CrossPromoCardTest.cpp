/*
 * Builds a CrossPromoCard from a JSON template, steps frames and checks when its content appears,
 * which media it shows and how often the video was requested. Each test calls NewLaunch first,
 * because the card is created in that launch's world, then MakeCard and finally Start, so the card
 * already exists while the module is still initializing. Texture widths and the server's request
 * counts tell packaged media from downloaded ones.
 */
#include "sdk/crosspromo/Views/CrossPromoCard.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "sdk/crosspromo/HeraldaFixture.h"

using BrenmoorGames::HeraldaModule::Views::CrossPromoCard;

namespace heraldatest {
namespace {

class CrossPromoCardTest : public HeraldaFixture {
protected:
    /// A card whose content holds the image view and the tap button; the video view sits
    /// beside it, as a hidden object's player would not run.
    CrossPromoCard& MakeCard(bool playVideo) {
        engine::RegisterRenderComponents();
        Heralda::Inject();
        // Both inserts go to the front, so the finished order is RectTransform, RawImage and then
        // the components passed in.
        auto media = [](const char* name, nlohmann::json components) {
            components.insert(components.begin(), nlohmann::json::object({{"type", "RawImage"}}));
            components.insert(components.begin(),
                              nlohmann::json::object({{"type", "RectTransform"}, {"sizeDelta", {300, 150}}}));
            return nlohmann::json{{"name", name}, {"layer", "UI"}, {"components", std::move(components)}};
        };
        // References are paths from the card's root, even for a component on the object itself:
        // the image view on Picture names "Content/Picture". That same object also carries the
        // button.
        const nlohmann::json tmpl = {
            {"name", "Card"},
            {"layer", "UI"},
            {"components",
             {{{"type", "Canvas"}},
              {{"type", "CrossPromoCard"}, {"content", "Content"}, {"image", "Content/Picture"}, {"video", "Video"},
               {"button", "Content/Picture"}, {"PlayVideo", playVideo}}}},
            {"children",
             {{{"name", "Content"},
               {"layer", "UI"},
               {"components", {{{"type", "RectTransform"}}}},
               {"children", {media("Picture", {{{"type", "Button"}},
                                               {{"type", "CrossPromoImageView"}, {"rawImage", "Content/Picture"}}})}}},
              media("Video", {{{"type", "VideoPlayer"}},
                              {{"type", "CrossPromoVideoView"}, {"rawImage", "Video"}, {"videoPlayer", "Video"}}})}}};
        std::vector<std::string> problems;
        engine::GameObject* root = world().Instantiate(tmpl, nullptr, &problems);
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return *root->GetComponent<CrossPromoCard>();
    }
    // Looks at the content object, not at the card's root, which is the part the card hides and
    // shows.
    static bool Shown(const CrossPromoCard& card) { return card.content.Get()->activeSelf(); }
    static const engine::RawImage& Picture(const CrossPromoCard& card) { return *card.image.Get()->rawImage.Get(); }
    static const engine::RawImage& Frame(const CrossPromoCard& card) { return *card.video.Get()->rawImage.Get(); }
    // Call this after NewLaunch, which sets the StreamingAssets folder it writes to.
    void PackageFallbackVideo() {
        const auto folder = HeraldaUtility::StreamingAssetsFolder() / "CrossPromo";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Fallback.y4m", std::ios::binary) << testsupport::Y4mBytes(16, 8, {40, 200});
    }
};

TEST_F(CrossPromoCardTest, AnImageCardIsHiddenUntilTheModuleIsInitializedThenShowsADownloadedImage) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    CrossPromoCard& card = MakeCard(false);
    // The condition never holds, so exactly three frames run with the card present and the module
    // not started.
    StepUntil([] { return false; }, 3);
    EXPECT_FALSE(Shown(card));
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    // Five frames are enough because the images were fetched before Start returned.
    StepUntil([&] { return Shown(card); }, 5);
    ASSERT_TRUE(Shown(card));
    ASSERT_TRUE(Picture(card).texture);
    EXPECT_EQ(Picture(card).texture->width(), 3) << "downloaded, not the packaged image";
    ASSERT_TRUE(card.promo());
    EXPECT_EQ(card.promo()->title, "Game a");
}

TEST_F(CrossPromoCardTest, AVideoCardPlaysThePackagedVideoWhileTheRemoteOneDownloads) {
    NewLaunch(Catalogue({{"a", Promo("a")}}));
    PackageFallbackVideo();
    CrossPromoCard& card = MakeCard(true);
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    StepUntil([&] { return Shown(card); });
    ASSERT_TRUE(Shown(card)) << "shown once the first frame is up";
    ASSERT_TRUE(Frame(card).texture);
    // The remote video is 16 wide too, so the width proves only that a frame is up; the zero
    // request count below shows that it came from the package.
    EXPECT_EQ(Frame(card).texture->width(), 16);
    EXPECT_EQ(Requests("/video.mp4"), 0) << "the packaged video needs no download";
}

TEST_F(CrossPromoCardTest, WithoutThePackagedVideoWhileDownloadingAVideoCardStaysHiddenAndFetchesNothing) {
    // The packaged file is put in place all the same, so the setting, not a missing file, is what
    // keeps the card hidden.
    NewLaunch(Catalogue({{"a", Promo("a")}}), {{"UseLocalVideoWhileDownloading", false}});
    PackageFallbackVideo();
    CrossPromoCard& card = MakeCard(true);
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    // Runs all 60 frames, giving an unwanted request time to reach the server before the count is
    // read.
    StepUntil([] { return false; }, 60);
    EXPECT_FALSE(Shown(card));
    EXPECT_EQ(Requests("/video.mp4"), 0);
}

TEST_F(CrossPromoCardTest, AVideoCardWithNothingToPlayDownloadsTheVideoAndThenPlaysIt) {
    nlohmann::json a = Promo("a");
    // With no local path and no packaged file written, the remote video is the only thing left to
    // play, so a visible card means that the download finished.
    a["localVideoPath"] = "";
    NewLaunch(Catalogue({{"a", a}}));
    CrossPromoCard& card = MakeCard(true);
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    StepUntil([&] { return Shown(card); });
    ASSERT_TRUE(Shown(card));
    EXPECT_EQ(Requests("/video.mp4"), 1);
    EXPECT_TRUE(Heralda::IsVideoAvailable(*card.promo()));
}

}  // namespace
}  // namespace heraldatest
