/*
 * Checks how anchors, pivot, offset and size become rectangles, with y pointing up and a rect's
 * position at its lower-left corner. The first test calls LayoutIn with a given parent rect and
 * needs no scene. The others build hierarchies and check the placement on screen, where canvas
 * scaling, object scale and alpha pass down from parents to children.
 */
#include "engine/render/RectTransform.h"

#include <gtest/gtest.h>

#include "UITestScene.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f) << what;
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << what;
}

TEST(RectTransformTest, LayoutFollowsAnchorsPivotAndOffsets) {
    // Spans x 100…500 and y 200…1000.
    const Rect parent{{100, 200}, {400, 800}};
    struct Case {
        const char* what;
        // The size is the anchored span plus sizeDelta: full stretch with (-40, -60) gives 360 x
        // 740. The pivot point lies at the anchor plus anchoredPosition: for the top-left case
        // (100, 1000) + (20, -30) = (120, 970), and as that is the rect's top edge, its lower edge
        // is at 920.
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    } cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 575}, {100, 50}}},
        {"top-left corner, pivot at its top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50},
         {{120, 920}, {100, 50}}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {{120, 230}, {360, 740}}},
        {"top band stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}, {{100, 870}, {400, 120}}},
        {"bottom-right, pivot at the right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 60}, {{430, 210}, {60, 60}}},
    };
    for (const Case& c : cases) {
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.LayoutIn(parent), c.expected, c.what);
    }
}

// Adds nothing to the scene, but GoogleTest does not let TEST and TEST_F share a suite name, so
// the scene tests need their own.
class RectPlacementTest : public rendertest::UITestScene {};

TEST_F(RectPlacementTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    world().input.screenSize = {540, 960};  // half the reference resolution
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "pivot": [0.5, 1], "anchoredPosition": [0, -100], "sizeDelta": [600, 120]}]}]})");
    ExpectRect(RectTransform::ScreenRect(Find("Canvas")), {{0, 0}, {540, 960}}, "canvas");
    // In UI units the label spans x 240…840, y 1700…1820.
    auto placed = RectTransform::Place(Find("Canvas/Label"));
    // Half of x 240, y 1700 and of 600 x 120.
    ExpectRect(placed.screenRect, {{120, 850}, {300, 60}}, "label");
    EXPECT_FLOAT_EQ(placed.pixelsPerUnit.y, 0.5f);
}

TEST_F(RectPlacementTest, ScaleShrinksChildrenAboutThePivotAndAlphaMultiplies) {
    Build(R"({"name": "Panel", "scale": [0.5, 0.5, 1],
        "components": [{"type": "RectTransform", "sizeDelta": [800, 400], "alpha": 0.5}],
        "children": [{"name": "Button", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
            "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 100], "alpha": 0.5}]}]})");
    // No canvas: the reference screen, 1080 x 1920; the panel centred, halved about its centre.
    ExpectRect(RectTransform::ScreenRect(Find("Panel")), {{340, 860}, {400, 200}}, "panel");
    auto button = RectTransform::Place(Find("Panel/Button"));
    // The panel's bottom-right corner is at (740, 860). The button's 200 x 100 is halved by the
    // panel's scale, so it starts at 740 - 100 = 640.
    ExpectRect(button.screenRect, {{640, 860}, {100, 50}}, "button in the bottom-right corner");
    // The panel's 0.5 times the button's own 0.5.
    EXPECT_FLOAT_EQ(button.alpha, 0.25f);
}

TEST_F(RectPlacementTest, ObjectsWithoutRectTransformFillTheirParent) {
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Group", "children": [{"name": "Text", "components": [{"type": "Text", "text": "Level 1"}]}]}]})");
    // Neither Group nor Text has a rect, so the canvas area passes through both levels unchanged.
    ExpectRect(RectTransform::ScreenRect(Find("Canvas/Group/Text")), {{0, 0}, {1080, 1920}}, "filled");
}

}  // namespace
