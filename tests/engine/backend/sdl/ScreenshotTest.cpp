/*
 * Builds small scenes from JSON, renders them into a 1080 x 1920 screenshot and samples pixels to
 * see that shapes, text and UI land where they should. The scene fixture supplies Build and Find,
 * and the probe helpers compare colours within a tolerance. Where layout decides the position, the
 * test asks RectTransform for the screen rectangle and samples inside it. Screenshot coordinates
 * start at the bottom-left, with y growing upwards.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend/sdl/ScreenshotProbe.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprites.h"
#include "support/TempDir.h"
#include "engine/render/UITestScene.h"

namespace {

using namespace screenshottest;

class ScreenshotTest : public rendertest::UITestScene {
protected:
    std::optional<Screenshot> Capture() { return Screenshot::Capture(world(), 1080, 1920); }
};

TEST_F(ScreenshotTest, LoadingBarShowsItsFillFromTheFirstTenthOverItsTrack) {
    // The packaged loading scene's splash and bar, without the scene's own components.
    std::ifstream file(testsupport::PackagedAssets() / "Scenes" / "Loading.json");
    nlohmann::json canvas;
    // Only the canvas's children are copied. The canvas object is rebuilt with just a name, so
    // components attached to it in the packaged scene do not run.
    for (const auto& root : nlohmann::json::parse(file))
        if (root.value("name", "") == "LoadingCanvas") canvas = {{"name", "LoadingCanvas"}, {"children", root["children"]}};
    // Stays null when no root has that name, and the test stops here instead of building an empty
    // scene.
    ASSERT_FALSE(canvas.is_null());
    Build(canvas.dump());
    auto* bar = Find("LoadingCanvas/LoadingBar").GetComponent<engine::Image>();
    ASSERT_NE(bar, nullptr);
    bar->fillAmount = 0.1f;
    auto shot = Capture();
    ASSERT_TRUE(shot);

    const Rect rect = engine::RectTransform::ScreenRect(Find("LoadingCanvas/LoadingBar"));
    // Channels are the hex bytes divided by 255: C8 is 200, giving 0.784, and 3D is 61, giving
    // 0.239.
    const Color fill{1, 0.784f, 0.239f};  // #FFC83D
    const float y = rect.center().y;
    // 6% of the width lies inside the filled 10% with room to spare on both sides; the sample at
    // 50% lies far beyond it.
    EXPECT_TRUE(Near(At(*shot, {rect.xMin() + rect.size.x * 0.06f, y}), fill, 0.05f))
        << "a tenth is drawn at once: " << Describe(At(*shot, {rect.xMin() + rect.size.x * 0.06f, y}));
    EXPECT_FALSE(Near(At(*shot, {rect.xMin() + rect.size.x * 0.5f, y}), fill, 0.05f)) << "the rest is track";
}

TEST_F(ScreenshotTest, WorldShapesPolylinesAndUIAreDrawnWhereTheyBelong) {
    // The orthographic size is half the view's height, so 20 units span 1920 pixels, or 96 each.
    Build(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographicSize": 10}]})");
    // 96 pixels per unit: the circle covers the screen's centre, the line runs along y = -5.
    Build(R"({"name": "Ball", "position": [0, 0, 0], "components": [{"type": "ShapeRenderer", "shape": "Circle",
              "size": [2, 2], "color": "#E03030"}]})");
    Build(R"({"name": "Line", "components": [{"type": "LineRenderer", "width": 0.5, "material": {"color": "#20A040"},
              "positions": [[-4, -5, 0], [4, -5, 0]]}]})");
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "anchoredPosition": [0, -150], "sizeDelta": [600, 140]},
            {"type": "Text", "text": "Level 7", "fontSize": 100, "color": "#202060"}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
            "anchoredPosition": [0, 200], "sizeDelta": [800, 60]}, {"type": "Image", "color": "#FF8000",
            "fillAmount": 0.5}]}]})");
    auto shot = Capture();
    ASSERT_TRUE(shot);

    EXPECT_TRUE(Near(shot->Pixel(540, 960), {0.878f, 0.188f, 0.188f})) << Describe(shot->Pixel(540, 960));
    // Five units below the centre is y = 960 - 480 = 480. The line is 0.5 units, or 48 pixels,
    // thick, so the sample hits its middle.
    EXPECT_TRUE(Near(shot->Pixel(540, 960 - 5 * 96), {0.125f, 0.627f, 0.251f})) << "on the line";
    // The line ends 4 units right of centre, at x = 540 + 384 = 924, and this sample is at x =
    // 1020.
    EXPECT_FALSE(Near(shot->Pixel(540 + 5 * 96, 960 - 5 * 96), {0.125f, 0.627f, 0.251f})) << "past its end";

    Rect label = engine::RectTransform::ScreenRect(Find("Canvas/Label"));
    // CountNear allows a wider tolerance than Near's default, so slightly blended stroke pixels
    // count too.
    int inked = CountNear(*shot, label, {0.125f, 0.125f, 0.376f});
    EXPECT_GT(inked, 2000) << "the text's strokes";
    // The label covers 600 x 140 = 84000 pixels, so fewer than 42000 may be ink. A solid rectangle
    // in the text colour would fail this.
    EXPECT_LT(inked, static_cast<int>(label.size.x * label.size.y) / 2) << "letters, not a block";

    // Bar: x 140…940 at y 200; half filled from the left.
    EXPECT_TRUE(Near(shot->Pixel(300, 200), {1, 0.5f, 0})) << Describe(shot->Pixel(300, 200));
    // Half of 800 pixels is 400, so the fill ends at x = 140 + 400 = 540, between the two samples.
    EXPECT_FALSE(Near(shot->Pixel(800, 200), {1, 0.5f, 0})) << "the unfilled half";
}

TEST_F(ScreenshotTest, SavesAPngOfTheScreenSize) {
    testsupport::TempDir dir;
    auto shot = Capture();
    ASSERT_TRUE(shot);
    // Saved under a Sprites folder so that Resources, rooted at the temporary directory, finds it
    // by the bare name "shot".
    auto file = dir.path() / "Sprites" / "shot.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(shot->SavePng(file));
    engine::Resources written(dir.path());
    EXPECT_EQ(engine::Sprites::PixelSize(written, "shot"), (Vec2{1080, 1920}));
    // SavePng does not create missing folders; it reports the failure through its result.
    EXPECT_FALSE(shot->SavePng(dir.path() / "no" / "such" / "folder" / "shot.png"));
}

}  // namespace
