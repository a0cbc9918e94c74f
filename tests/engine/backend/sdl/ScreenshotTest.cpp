#include "engine/backend/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprites.h"
#include "engine/render/Text.h"
#include "engine/render/VectorSprite.h"
#include "game/Collectible.h"
#include "game/GameSceneFixture.h"
#include "game/WinManager.h"
#include "support/TempDir.h"
#include "engine/render/UITestScene.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Screenshot;
using engine::Vec2;

bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// Pixels inside `rect` within a tolerance of `color`.
int CountNear(const Screenshot& shot, Rect rect, Color color) {
    int count = 0;
    for (int y = static_cast<int>(rect.yMin()); y < static_cast<int>(rect.yMax()); ++y)
        for (int x = static_cast<int>(rect.xMin()); x < static_cast<int>(rect.xMax()); ++x)
            count += Near(shot.Pixel(x, y), color, 0.12f) ? 1 : 0;
    return count;
}

Color At(const Screenshot& shot, Vec2 p) { return shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

class ScreenshotTest : public rendertest::UITestScene {
protected:
    std::optional<Screenshot> Capture() { return Screenshot::Capture(world(), 1080, 1920); }
};

TEST_F(ScreenshotTest, WorldShapesPolylinesAndUIAreDrawnWhereTheyBelong) {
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
    EXPECT_TRUE(Near(shot->Pixel(540, 960 - 5 * 96), {0.125f, 0.627f, 0.251f})) << "on the line";
    EXPECT_FALSE(Near(shot->Pixel(540 + 5 * 96, 960 - 5 * 96), {0.125f, 0.627f, 0.251f})) << "past its end";

    Rect label = engine::RectTransform::ScreenRect(Find("Canvas/Label"));
    int inked = CountNear(*shot, label, {0.125f, 0.125f, 0.376f});
    EXPECT_GT(inked, 2000) << "the text's strokes";
    EXPECT_LT(inked, static_cast<int>(label.size.x * label.size.y) / 2) << "letters, not a block";

    // Bar: x 140…940 at y 200; half filled from the left.
    EXPECT_TRUE(Near(shot->Pixel(300, 200), {1, 0.5f, 0})) << Describe(shot->Pixel(300, 200));
    EXPECT_FALSE(Near(shot->Pixel(800, 200), {1, 0.5f, 0})) << "the unfilled half";
}

TEST_F(ScreenshotTest, SavesAPngOfTheScreenSize) {
    testsupport::TempDir dir;
    auto shot = Capture();
    ASSERT_TRUE(shot);
    auto file = dir.path() / "Sprites" / "shot.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(shot->SavePng(file));
    engine::Resources written(dir.path());
    EXPECT_EQ(engine::Sprites::PixelSize(written, "shot"), (Vec2{1080, 1920}));
    EXPECT_FALSE(shot->SavePng(dir.path() / "no" / "such" / "folder" / "shot.png"));
}

class ScreenshotOfALevelTest : public testsupport::GameSceneFixture {
protected:
    std::optional<Screenshot> Capture() {
        Vec2 screen = engine::Canvas::ScreenSize(world());
        return Screenshot::Capture(world(), static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    Vec2 OnScreen(engine::Vec3 worldPoint) {
        const engine::Camera* camera = engine::Camera::main();
        Vec2 screen = engine::Canvas::ScreenSize(world());
        float ppu = screen.y / (2 * camera->orthographicSize);
        return (worldPoint.xy() - camera->transform().position().xy()) * ppu + screen * 0.5f;
    }
};

TEST_F(ScreenshotOfALevelTest, LevelShowsItsTextItemsRopeAndThenTheWinPanel) {
    StartGame();
    headless.Advance(0.5);
    auto shot = Capture();
    ASSERT_TRUE(shot);

    // The HUD level text: its strokes in its colour inside its rect.
    auto* levelText = gm().uiManager->levelText.Get();
    ASSERT_NE(levelText, nullptr);
    EXPECT_GT(CountNear(*shot, engine::RectTransform::ScreenRect(levelText->gameObject()), levelText->color), 500)
        << levelText->text;

    // Every item in the colour of its art at its place.
    auto art = engine::LoadAsset<engine::VectorSprite>(headless.resources(), "Sprites/item");
    ASSERT_TRUE(art && art->layers.size() > 1);
    const Color itemColor = art->layers[1].color;
    auto items = world().FindObjectsOfType<game::Collectible>();
    ASSERT_FALSE(items.empty());
    for (auto* item : items) {
        Color seen = At(*shot, OnScreen(item->transform().position()));
        EXPECT_TRUE(Near(seen, itemColor)) << item->name() << " " << Describe(seen);
    }

    // Steering up with the joystick stretches the rope, drawn in its material's colour.
    auto* stick = world().FindObjectOfType<engine::Joystick>();
    auto* rope = world().FindObjectOfType<engine::LineRenderer>();
    ASSERT_TRUE(stick && rope);
    const Vec2 center = stick->ScreenCenter();
    const int frame = static_cast<int>(world().clock.frameCount()) + 1;
    headless.script().TouchDown(frame, 0, center);
    // The body moves while the finger moves: a finger held still stops it.
    for (int i = 1; i <= 50; ++i)
        headless.script().TouchMove(frame + i, 0, center + Vec2{static_cast<float>(i % 2), stick->ScreenRadius()});
    headless.Step(51);
    shot = Capture();
    ASSERT_TRUE(shot);
    ASSERT_GE(rope->positionCount(), 2);
    const auto from = rope->GetPosition(0), to = rope->GetPosition(rope->positionCount() - 1);
    ASSERT_GT(engine::Vec3::Distance(from, to), 4) << "the body did not move";
    Color onRope = At(*shot, OnScreen(engine::Vec3::Lerp(from, to, 0.6f)));
    EXPECT_TRUE(Near(onRope, rope->material.color)) << Describe(onRope);
    headless.script().TouchUp(frame + 51, 0, center);
    headless.Step(2);

    // Completing the level brings up the win panel over the level.
    headless.PressNext(engine::Key::W);
    game::WinManager* win = nullptr;
    for (int frame = 0; frame < 600 && !win; ++frame) {
        headless.Step();
        win = world().FindObjectOfType<game::WinManager>();
    }
    ASSERT_NE(win, nullptr) << "no win panel";
    headless.Advance(1);  // its open animation
    shot = Capture();
    ASSERT_TRUE(shot);
    auto* window = win->transform().Find("Window");
    auto* next = win->nextLevelButton.Get();
    ASSERT_TRUE(window && next);
    for (const engine::GameObject* part : {&window->gameObject(), &next->gameObject()}) {
        Rect rect = engine::RectTransform::ScreenRect(*part);
        // Near the left edge, clear of labels; inside the rounded corners.
        Vec2 probe{rect.xMin() + rect.size.x * 0.1f, rect.center().y};
        Color expected = part->GetComponent<engine::Image>()->color;
        EXPECT_TRUE(Near(At(*shot, probe), expected)) << part->name << " " << Describe(At(*shot, probe));
    }
}

}  // namespace
