/*
 * Checks that Letterbox fits a 9:16 game centred in windows of several shapes, and that window
 * points, with y down, map to game pixels, with y up.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::Vec2;

TEST(LetterboxTest, PortraitGameIsCentredAndPointsMapIntoIt) {
    struct Case {
        const char* what;
        Vec2 drawable, window;
        engine::Rect viewport;
        Vec2 windowPoint, screenPoint;
    } cases[] = {
        {"exact shape", {540, 960}, {540, 960}, {{0, 0}, {540, 960}}, {0, 0}, {0, 960}},
        {"wide window: bars left and right", {1000, 960}, {1000, 960}, {{230, 0}, {540, 960}}, {230, 960}, {0, 0}},
        {"tall window: bars above and below", {540, 1200}, {540, 1200}, {{0, 120}, {540, 960}}, {270, 600}, {270, 480}},
        {"high-density screen", {1080, 1920}, {540, 960}, {{0, 0}, {1080, 1920}}, {270, 480}, {540, 960}},
    };
    for (const Case& c : cases) {
        // Tall window: 540 wide needs 960 high, leaving (1200 - 960) / 2 = 120 per bar. Window y
        // 600 is 480 below the game's top, so it maps to 960 - 480 = 480.
        Letterbox box = Letterbox::Fit(c.drawable, c.window, 9.0f / 16.0f);
        EXPECT_EQ(box.viewport, c.viewport) << c.what;
        Vec2 mapped = box.ToScreen(c.windowPoint);
        EXPECT_FLOAT_EQ(mapped.x, c.screenPoint.x) << c.what;
        EXPECT_FLOAT_EQ(mapped.y, c.screenPoint.y) << c.what;
    }
}

}  // namespace
