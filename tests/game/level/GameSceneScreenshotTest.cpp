/*
 * Renders the game scene to a picture and compares pixels at computed places with the colours held
 * by the scene's own objects. A single session is carried through three stages: the level at rest,
 * the rope stretched by a scripted touch, and the win panel. World objects are located by
 * projecting through the main camera, UI parts by their screen rect. Each stage starts from the
 * state the one before it left, so their order matters, and a new picture is taken after the scene
 * has moved.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/ScreenshotProbe.h"
#include "engine/core/Assets.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectTransform.h"
#include "engine/render/VectorSprite.h"
#include "game/rope/Collectible.h"
#include "game/GameSceneFixture.h"
#include "game/level/WinManager.h"

namespace {

using namespace screenshottest;

class GameSceneScreenshotTest : public testsupport::GameSceneFixture {
protected:
    std::optional<Screenshot> Capture() {
        Vec2 screen = engine::Canvas::ScreenSize(world());
        return Screenshot::Capture(world(), static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Projects a world point to picture pixels for an unrotated orthographic camera. The
    // orthographic size is half the visible height, so a 1920-pixel screen at size 10 gives 96
    // pixels a unit. With the camera at the origin and a 1080-pixel width, the point (1, 2) lands
    // on (636, 1152).
    Vec2 OnScreen(engine::Vec3 worldPoint) {
        const engine::Camera* camera = engine::Camera::main();
        Vec2 screen = engine::Canvas::ScreenSize(world());
        float ppu = screen.y / (2 * camera->orthographicSize);
        return (worldPoint.xy() - camera->transform().position().xy()) * ppu + screen * 0.5f;
    }
};

TEST_F(GameSceneScreenshotTest, LevelShowsItsTextItemsRopeAndThenTheWinPanel) {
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
    // The size check guards the read of layers[1] below, the layer whose colour has to show at an
    // item's position.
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
    // Scripted touches are keyed by absolute frame number, so the finger goes down in the next
    // frame. With a frame count of 30 it is down at 31, moves in 32 to 81, which the 51 steps
    // cover, and lifts at 82.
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
    // The probe lies on the straight line between the rope's ends, 60 percent of the way along, so
    // it meets the rope only if the rope runs straight there.
    Color onRope = At(*shot, OnScreen(engine::Vec3::Lerp(from, to, 0.6f)));
    EXPECT_TRUE(Near(onRope, rope->material.color)) << Describe(onRope);
    headless.script().TouchUp(frame + 51, 0, center);
    headless.Step(2);

    // Completing the level brings up the win panel over the level.
    headless.PressNext(engine::Key::W);
    game::WinManager* win = nullptr;
    // The wait ends as soon as the panel exists; 600 frames is only the upper limit.
    for (int wait = 0; wait < 600 && !win; ++wait) {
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
