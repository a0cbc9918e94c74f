/*
 * Runs the banners and MRECs of DevMediationSdk on simulated time and checks which callbacks
 * arrive, where the views are drawn and how they answer taps. The fixture ties one driven clock to
 * a headless world: Advance runs frames, which move the SDK's clock, and then lets the SDK's
 * thread catch up. Callbacks land in recorders under a lock, and the tests drain them with Take
 * between steps, so each check sees just the events since the last one.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "engine/backend/sdl/ScreenshotProbe.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "outside/max/DevMediationSdk.h"
#include "support/HeadlessWorld.h"

namespace {
using namespace BrenmoorGames::TovaloModule;
using outside::DevMediationSdk;

// Every ad-view callback of one format as "event unit creative" lines.
class AdViewRecorder {
public:
    // The closures hold a pointer to this recorder, so it has to stay alive as long as they can be
    // called.
    MediationSdk::AdViewCallbacks Callbacks() {
        MediationSdk::AdViewCallbacks c;
        auto add = [this](const char* event) {
            return [this, event](const std::string& unit, const AdInfo& info) {
                std::lock_guard lock(mutex_);
                events_.push_back(std::string(event) + " " + unit);
                creatives_.push_back(info.creativeIdentifier);
            };
        };
        c.onLoaded = add("loaded");
        c.onClicked = add("clicked");
        c.onRevenuePaid = add("revenue");
        c.onExpanded = add("expanded");
        c.onCollapsed = add("collapsed");
        c.onLoadFailed = [this](const std::string& unit, const ErrorInfo& error) {
            std::lock_guard lock(mutex_);
            events_.push_back(fmt::format("load failed {} {}", static_cast<int>(error.code), unit));
            creatives_.push_back("");
        };
        return c;
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        // Reading and emptying share one lock, so a callback arriving from the SDK's thread
        // meanwhile lands in the next Take and is not lost.
        return std::exchange(events_, {});
    }
    std::vector<std::string> creatives() const {
        std::lock_guard lock(mutex_);
        return creatives_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    // Take leaves this list alone: it grows over the whole test, and front() stays the creative of
    // the first callback.
    std::vector<std::string> creatives_;
};

// Banners and MRECs of the substitute in a headless world that drives its clock: loads answer
// after 1 s, shown views refresh every 10 s.
class DevMediationSdkAdViewTest : public ::testing::Test {
protected:
    DevMediationSdkAdViewTest() : sdk_(Profile(), std::mt19937_64(3), clock_) {
        engine::RegisterRenderComponents();
        // Before each frame's update the SDK's clock is set to the world's unscaled time, so ads
        // and frames share one timeline. The clock takes a point in time, not a step.
        world().AddFrameHook(engine::FramePhase::BeforeUpdate, this,
                             [this] { clock_->Advance(world().clock.unscaledTime()); });
        sdk_.Subscribe(AdViewFormat::Banner, banners_.Callbacks());
        sdk_.Subscribe(AdViewFormat::Mrec, mrecs_.Callbacks());
        sdk_.ShowAdsIn(&world(), outside::TestAdCard::Closing::ByPlayer);
    }
    // The hook captures this, so it is removed while the members it uses still exist.
    ~DevMediationSdkAdViewTest() override { world().RemoveFrameHooks(this); }

    static DevMediationSdk::Profile Profile() {
        DevMediationSdk::Profile profile;
        profile.screenDensity = 2;
        profile.defaultUnit.loadLatency = {1, 0};
        profile.defaultUnit.refreshSeconds = 10;
        return profile;
    }
    engine::World& world() { return headless_.world(); }
    void Advance(double seconds) {
        headless_.Advance(seconds);
        // The hook has already brought the clock to the last frame's time. Advancing it to that
        // same time moves nothing but waits for the SDK's thread, so callbacks that fell due are
        // recorded before the test reads them.
        clock_->Advance(clock_->Now());
    }
    engine::Rect DrawnRect(AdViewFormat format, const std::string& unit) {
        outside::TestAdView* drawn = sdk_.drawnView(format, unit);
        EXPECT_TRUE(drawn && drawn->view()) << unit << " is drawn";
        return drawn && drawn->view() ? engine::RectTransform::ScreenRect(*drawn->view()) : engine::Rect{};
    }

    testsupport::HeadlessWorld headless_;
    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
    AdViewRecorder banners_, mrecs_;
    DevMediationSdk sdk_;  // after what its thread calls into
};

TEST_F(DevMediationSdkAdViewTest, AShownBannerPaysForEachCreativeAndRefreshesOnlyWhileShown) {
    sdk_.CreateBanner("b1", AdViewPosition::BottomCenter);
    Advance(1.1);
    EXPECT_EQ(banners_.Take(), std::vector<std::string>{"loaded b1"}) << "loaded, not paid while hidden";
    Advance(25);
    EXPECT_TRUE(banners_.Take().empty()) << "a hidden banner does not refresh";

    sdk_.Show(AdViewFormat::Banner, "b1");
    Advance(0.1);
    EXPECT_EQ(banners_.Take(), std::vector<std::string>{"revenue b1"}) << "its creative is on screen now";
    // The banner has now been shown for 0.1 + 10.5 = 10.6 s: the refresh began at 10 s and its
    // load ends at 11 s. The next 0.7 s reach 11.3 s, past that answer.
    Advance(10.5);
    EXPECT_TRUE(banners_.Take().empty()) << "the refresh loads for 1 s";
    Advance(0.7);
    EXPECT_EQ(banners_.Take(), (std::vector<std::string>{"loaded b1", "revenue b1"})) << "refreshed after 10 + 1 s";
    const auto creatives = banners_.creatives();
    // The list holds four entries by now, loaded and revenue for the first creative and then for
    // the second, so front and back come from different loads.
    EXPECT_NE(creatives.back(), creatives.front()) << "a new creative";

    sdk_.Hide(AdViewFormat::Banner, "b1");
    Advance(30);
    EXPECT_TRUE(banners_.Take().empty());
    sdk_.Show(AdViewFormat::Banner, "b1");
    Advance(11.1);
    EXPECT_EQ(banners_.Take(), (std::vector<std::string>{"loaded b1", "revenue b1"}))
        << "shown again: its paid creative pays no more, the next refresh does";

    sdk_.Destroy(AdViewFormat::Banner, "b1");
    Advance(30);
    EXPECT_TRUE(banners_.Take().empty());
    EXPECT_EQ(sdk_.drawnView(AdViewFormat::Banner, "b1"), nullptr) << "its drawing goes with it";
}

TEST_F(DevMediationSdkAdViewTest, ViewsAreDrawnAtTheirPlaceAndSizeInPoints) {
    sdk_.CreateBanner("bottom", AdViewPosition::BottomCenter);
    sdk_.CreateBanner("point", 20, 100);
    sdk_.SetWidth(AdViewFormat::Banner, "point", 320);
    // With the adaptive height turned off the banner is 50 points high, which is 100 pixels at
    // density 2, instead of the height AdaptiveBannerHeight gives.
    sdk_.SetExtraParameter(AdViewFormat::Banner, "point", "adaptive_banner", "false");
    sdk_.SetBackgroundColor(AdViewFormat::Banner, "point", {1, 0, 0, 1});
    sdk_.CreateMrec("mrec", AdViewPosition::Centered);
    for (const char* unit : {"bottom", "point"}) sdk_.Show(AdViewFormat::Banner, unit);
    sdk_.Show(AdViewFormat::Mrec, "mrec");
    Advance(1.2);

    const engine::Vec2 screen = engine::Canvas::ScreenSize(world());
    const float density = 2;
    const engine::Rect bottom = DrawnRect(AdViewFormat::Banner, "bottom");
    EXPECT_NEAR(bottom.size.x, screen.x, 1) << "full width by default";
    EXPECT_NEAR(bottom.size.y, sdk_.AdaptiveBannerHeight(screen.x / density) * density, 1);
    EXPECT_NEAR(bottom.yMin(), 0, 1) << "docked at the bottom (screen y grows upwards)";

    const engine::Rect point = DrawnRect(AdViewFormat::Banner, "point");
    EXPECT_NEAR(point.position.x, 20 * density, 1);
    // The banner was created 100 points down, so its top edge lies 200 pixels below the top of the
    // screen; y grows upwards, hence the subtraction.
    EXPECT_NEAR(point.yMax(), screen.y - 100 * density, 1) << "points count from the top";
    EXPECT_NEAR(point.size.x, 320 * density, 1);
    EXPECT_NEAR(point.size.y, 50 * density, 1);

    const engine::Rect mrec = DrawnRect(AdViewFormat::Mrec, "mrec");
    EXPECT_NEAR(mrec.size.x, 300 * density, 1);
    EXPECT_NEAR(mrec.size.y, 250 * density, 1);
    EXPECT_NEAR(mrec.center().x, screen.x / 2, 1);
    EXPECT_NEAR(mrec.center().y, screen.y / 2, 1);

    auto shot = engine::Screenshot::Capture(world(), static_cast<int>(screen.x), static_cast<int>(screen.y));
    ASSERT_TRUE(shot);
    using namespace screenshottest;
    // The red background shows in the border around the creative.
    EXPECT_TRUE(Near(At(*shot, {point.position.x + 2, point.center().y}), {1, 0, 0, 1}, 0.05f));
    const Color creative =
        sdk_.drawnView(AdViewFormat::Mrec, "mrec")->view()->transform().Find("Creative")->gameObject()
            .GetComponent<engine::Image>()->color;
    // The MREC covers 600 x 500 = 300000 pixels. Asking for more than half in the creative's
    // colour leaves room for the border and other details.
    EXPECT_GT(CountNear(*shot, mrec, creative), static_cast<int>(mrec.size.x * mrec.size.y * 0.5f)) << "the MREC is drawn";

    sdk_.Hide(AdViewFormat::Mrec, "mrec");
    Advance(0.1);
    // Hide keeps the view object and deactivates it, whereas after Destroy drawnView returns null.
    EXPECT_FALSE(sdk_.drawnView(AdViewFormat::Mrec, "mrec")->view()->activeSelf()) << "hidden, not drawn";
}

TEST_F(DevMediationSdkAdViewTest, ATapExpandsTheViewAndTheNextCollapsesIt) {
    sdk_.CreateMrec("mrec", AdViewPosition::Centered);
    sdk_.Show(AdViewFormat::Mrec, "mrec");
    Advance(1.2);
    mrecs_.Take();
    const engine::Rect before = DrawnRect(AdViewFormat::Mrec, "mrec");

    // The centre of the small view also lies inside the expanded one, so both taps can use this
    // point.
    const engine::Vec2 at = before.center();
    auto tap = [&] {
        // Touches are scripted by frame number: press on the next frame, release on the one after.
        // The Advance below has to run both frames.
        const int frame = static_cast<int>(world().clock.frameCount() + 1);
        headless_.script().TouchDown(frame, 0, at);
        headless_.script().TouchUp(frame + 1, 0, at);
        Advance(0.05);
    };
    tap();
    EXPECT_EQ(mrecs_.Take(), (std::vector<std::string>{"clicked mrec", "expanded mrec"}));
    EXPECT_GT(DrawnRect(AdViewFormat::Mrec, "mrec").size.y, before.size.y * 2) << "expanded over the screen";
    tap();
    EXPECT_EQ(mrecs_.Take(), std::vector<std::string>{"collapsed mrec"});
    EXPECT_NEAR(DrawnRect(AdViewFormat::Mrec, "mrec").size.y, before.size.y, 1);
}

TEST_F(DevMediationSdkAdViewTest, AnUnfilledViewReportsItsCodeAndTriesAgainAtTheNextRefreshWhileShown) {
    DevMediationSdk::Profile profile = Profile();
    profile.defaultUnit.fillRate = 0;
    profile.defaultUnit.noFillErrorCode = -1000;
    // A second SDK with its own profile shares the fixture's clock, so the same Advance drives it.
    // It reports failures without being given a world.
    DevMediationSdk sdk(profile, std::mt19937_64(1), clock_);
    AdViewRecorder recorded;
    sdk.Subscribe(AdViewFormat::Banner, recorded.Callbacks());
    sdk.CreateBanner("b", AdViewPosition::TopCenter);
    sdk.Show(AdViewFormat::Banner, "b");
    // A load of 1 s, a wait of 10 s and another load of 1 s end at 12 s, too early for a third
    // answer.
    Advance(12.2);
    EXPECT_EQ(recorded.Take(), (std::vector<std::string>{"load failed -1000 b", "load failed -1000 b"}));
}

}  // namespace
