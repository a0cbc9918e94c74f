#include "game/level/BannerClearance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/input/Joystick.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameSceneFixture.h"
#include "game/hooks/ILevelFlowGate.h"
#include "game/rope/Collectible.h"
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/units/BannerLayout.h"

namespace {
using BrenmoorGames::TovaloModule::BannerLayout;
using engine::Rect;
using engine::Vec2;

// The packaged banner as the SDK places it: the packaged position and offset, the mediation
// profile's screen density, the phone banner's height. Window pixels, as the ad facade gives it.
std::filesystem::path Assets();

class PackagedBannerGate : public engine::Component, public game::ILevelFlowGate {
public:
    // Tests flip this to show or hide the banner. While it is false the gate reports no area at
    // all.
    bool shown = true;

    bool isInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    // Runs the action at once, so nothing a level does is held up by a payment.
    void Pay(std::function<void()> action) override { action(); }
    void CheckRateUs() override {}
    engine::Routine TryShowBanner() override { co_return; }
    std::optional<Rect> BannerScreenArea() override {
        if (!shown) return std::nullopt;
        const engine::World& world = gameObject().world();
        // The banner is planned in layout units, not window pixels. The result is scaled to pixels
        // only at the end, so both window sizes go through the same planning.
        const Vec2 layout = engine::Canvas::LayoutSize(world);
        const BannerLayout::Screen screen{Packaged("Outside/Max")["screenDensity"].get<float>(), layout.x, layout.y};
        BrenmoorGames::TovaloModule::ApplovinMediationServiceConfig config;
        // Members that the config type does not know are ignored, so extra entries in the packaged
        // file do not stop the test from reading it.
        engine::ReadFields(Packaged("ApplovinMediationServiceConfig"), config, engine::UnknownMembers::Ignore);
        // A width of 728 or more gives a height of 90, anything narrower 50.
        const auto height = [](float width) { return width >= 728 ? 90.0f : 50.0f; };
        const Rect area = BannerLayout::Plan(config.BannerPlacement(), config.BannerVerticalOffset(), screen, height)
                              .Area(screen, height);
        const float scale = engine::Canvas::ScaleFactor(engine::Canvas::ScreenSize(world), engine::Canvas::kReferenceResolution);
        return Rect{area.position * scale, area.size * scale};
    }

private:
    static nlohmann::json Packaged(const std::string& config) {
        std::ifstream in(Assets() / "Config" / (config + ".json"));
        return nlohmann::json::parse(in);
    }
};

std::filesystem::path Assets() { return testsupport::PackagedAssets(); }

bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap. An item
    // whose lower edge is at 66 is clear of a banner that ends at 66.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class BannerClearanceTest : public testsupport::GameSceneFixture {
protected:
    Rect OnScreen(const engine::Transform& transform, Vec2 worldSize) {
        const engine::Camera* camera = engine::Camera::main();
        const Vec2 screen = engine::Canvas::ScreenSize(world());
        // The orthographic size is half the view height in world units, so twice that size spans
        // the window. With a height of 960 and a size of 5, one unit covers 96 pixels.
        const float ppu = screen.y / (2 * camera->orthographicSize);
        // Positions are taken relative to the camera and then moved by half the window, so an
        // object at the camera's position lands in the middle of the window.
        const Vec2 centre = (transform.position().xy() - camera->transform().position().xy()) * ppu + screen * 0.5f;
        const Vec2 size = worldSize * ppu;
        return {centre - size * 0.5f, size};
    }
    /// Every joystick ring, HUD button and item of the level on screen that overlaps `banner`.
    std::vector<std::string> Covered(const Rect& banner) {
        std::vector<std::string> covered;
        for (auto* stick : world().FindObjectsOfType<engine::Joystick>()) {
            // The ring is tested as a square 8% larger than the stick's radius: a radius of 100
            // gives a square 216 pixels wide. Its corners reach past the round ring, so the check
            // errs towards reporting an overlap.
            const float ring = stick->ScreenRadius() * 1.08f;
            if (Overlap({stick->ScreenCenter() - Vec2{ring, ring}, {2 * ring, 2 * ring}}, banner)) covered.push_back("joystick");
        }
        for (auto* button : gm().uiManager->gameObject().GetComponentsInChildren<engine::Button>())
            if (Overlap(engine::RectTransform::ScreenRect(button->gameObject()), banner))
                covered.push_back("button " + button->gameObject().name);
        for (auto* item : world().FindObjectsOfType<game::Collectible>()) {
            auto* sprite = item->GetComponent<engine::SpriteRenderer>();
            // An item without a sprite is measured as one world unit square, so it still takes
            // part in the check.
            const Vec2 size = sprite ? sprite->size : Vec2{1, 1};
            // The lossy scale includes the scale of the parents, which the local scale alone would
            // miss.
            const engine::Vec3 scale = item->transform().lossyScale();
            if (Overlap(OnScreen(item->transform(), {size.x * scale.x, size.y * scale.y}), banner))
                covered.push_back("item " + item->gameObject().name);
        }
        return covered;
    }

    // Created together with the fixture, so the gate is in the world before any test starts the
    // game. The world owns it and this is only a reference.
    PackagedBannerGate& gate = headless.world().CreateGameObject("Gate").AddComponent<PackagedBannerGate>();
};

TEST_F(BannerClearanceTest, NoTemplateHasPlayOrHudUnderThePackagedBannerAndTheSpaceComesBackWhenItHides) {
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(Assets() / "Levels"))
        ids.push_back(entry.path().stem().string());
    // Directory iteration has no guaranteed order. Sorting makes the level numbers below the same
    // on each run.
    std::sort(ids.begin(), ids.end());
    // Guards against an incomplete level folder, which would otherwise pass with fewer levels
    // checked.
    ASSERT_EQ(ids.size(), 130u);
    boot.SetOrder(ids);
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        world().input.screenSize = screen;
        // The game starts on the first window size only. The second pass resizes the window under
        // the running game and loads the levels again.
        if (!gm().level.Get()) StartGame();
        for (std::size_t i = 1; i <= ids.size(); ++i) {
            gate.shown = true;
            // Level numbers start at 1, so number i shows ids[i - 1], the name given in the
            // failure message.
            gm().LoadLevel(static_cast<int>(i));
            headless.Step(2);
            const auto banner = gate.BannerScreenArea();
            ASSERT_TRUE(banner.has_value());
            // Comparing with an empty list, instead of testing for emptiness, prints the names of
            // the covered objects on failure.
            EXPECT_EQ(Covered(*banner), std::vector<std::string>{}) << ids[i - 1];
        }
        // Hidden, the level has its whole view again.
        gate.shown = false;
        headless.Step(2);
        auto* stick = world().FindObjectOfType<engine::Joystick>();
        ASSERT_NE(stick, nullptr);
        // Read while the banner is hidden, this is the position the stick has to return to after
        // being lifted.
        const Vec2 ownAnchor = stick->anchor;
        EXPECT_EQ(engine::Camera::main()->orthographicSize, static_cast<float>(level()->orthSize));
        EXPECT_EQ(engine::Camera::main()->transform().position(), level()->cameraOffset);
        gate.shown = true;
        headless.Step(2);
        EXPECT_GT(stick->anchor.y, ownAnchor.y) << "lifted over the banner";
        gate.shown = false;
        headless.Step(2);
        EXPECT_EQ(stick->anchor, ownAnchor);
        EXPECT_EQ(engine::Camera::main()->orthographicSize, static_cast<float>(level()->orthSize));
    }
}

TEST(BannerClearanceInsetsTest, ABannerTakesItsStripFromTheNearerEdge) {
    const Vec2 screen{540, 960};
    // With a margin of 4, the bottom strip takes 66 + 4 = 70 and the top one 960 - 894 + 4 = 70.
    // The banner at 200 to 266 is nearer the bottom, so everything below it is given up as well:
    // 266 + 4 = 270. Without a banner the margin is not applied either.
    const struct {
        std::optional<Rect> banner;
        float bottom, top;
    } cases[] = {
        {std::nullopt, 0, 0},
        {Rect{{0, 0}, {540, 66}}, 70, 0},
        {Rect{{0, 894}, {540, 66}}, 0, 70},
        {Rect{{0, 200}, {540, 66}}, 270, 0},
    };
    for (const auto& c : cases) {
        const auto insets = game::BannerClearance::InsetsFor(c.banner, screen, 4);
        EXPECT_FLOAT_EQ(insets.bottom, c.bottom);
        EXPECT_FLOAT_EQ(insets.top, c.top);
    }
}

}  // namespace
