/*
 * Builds small scenes and inspects the draw list made from them: which drawables appear, in what
 * order, and how large sprites come out on screen. The fixture supplies an orthographic camera,
 * and Frame() turns the current world into a list. Objects are told apart by colour, so the
 * helpers search the list for polygons of a given colour and return them or their positions.
 */
#include "engine/render/DrawListBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Drawable.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/UITestScene.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;

constexpr Vec2 kScreen{1080, 1920};
// The orthographic size is half the visible height, so 20 units cover 1920 pixels: 1920 / 20 = 96.
constexpr float kPixelsPerUnit = 96;  // orthographic size 10 on 1920 pixels

class DrawListBuilderTest : public rendertest::UITestScene {
protected:
    // Physics components are registered here because the sprite test builds a BoxCollider from
    // JSON.
    DrawListBuilderTest() {
        engine::RegisterPhysicsComponents();
        Build(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                  "components": [{"type": "Camera", "orthographicSize": 10}]})");
    }
    DrawList Frame() { return builder.Build(world(), kScreen); }

    /// The polygons of one colour, in drawing order.
    static std::vector<const DrawList::Polygon*> InColor(const DrawList& list, Color color) {
        // The pointers lead into the list that was passed in. A temporary list is fine for a size
        // or empty check in the same expression, but to follow the pointers later the list must be
        // kept in a variable.
        std::vector<const DrawList::Polygon*> found;
        for (const auto& item : list.items)
            if (auto* polygon = std::get_if<DrawList::Polygon>(&item); polygon && polygon->color == color)
                found.push_back(polygon);
        return found;
    }
    /// Where the first polygon of each colour is drawn.
    static std::vector<std::size_t> Positions(const DrawList& list, std::initializer_list<Color> colors) {
        std::vector<std::size_t> at;
        for (Color color : colors) {
            auto it = std::ranges::find_if(list.items, [&](const DrawList::Item& item) {
                auto* polygon = std::get_if<DrawList::Polygon>(&item);
                return polygon && polygon->color == color;
            });
            // A colour that is not found yields items.size(), one past the last valid index.
            at.push_back(static_cast<std::size_t>(it - list.items.begin()));
        }
        return at;
    }
    // Size of the axis-aligned box around the points. The polygon needs at least one point, since
    // the first one seeds both corners.
    static Vec2 Extent(const DrawList::Polygon& polygon) {
        Vec2 lo = polygon.points.front(), hi = lo;
        for (Vec2 p : polygon.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return hi - lo;
    }

    engine::DrawListBuilder builder{headless.resources()};
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(DrawListBuilderTest, OnlyEnabledDrawablesOfActiveObjectsAreListedAndDrawn) {
    auto& a = Build(R"({"name": "A", "components": [{"type": "ShapeRenderer", "color": [1, 0, 0, 1]}]})");
    auto& b = Build(R"({"name": "B", "components": [{"type": "ShapeRenderer", "color": [0, 1, 0, 1]}]})");
    // Serves as a baseline, so the later counts are relative and do not depend on what else the
    // scene holds.
    const std::size_t listed = engine::Drawable::Enabled(world()).size();
    EXPECT_EQ(InColor(Frame(), kRed).size(), 1u);

    a.GetComponent<engine::ShapeRenderer>()->SetEnabled(false);
    b.SetActive(false);
    EXPECT_EQ(engine::Drawable::Enabled(world()).size(), listed - 2);
    DrawList frame = Frame();
    EXPECT_TRUE(InColor(frame, kRed).empty());
    EXPECT_TRUE(InColor(frame, kGreen).empty());

    b.SetActive(true);
    world().Destroy(a);
    // The destroyed object is counted out after a step. B is active again, so the total is one
    // below the baseline.
    headless.Step();
    EXPECT_EQ(engine::Drawable::Enabled(world()).size(), listed - 1);
    EXPECT_EQ(InColor(Frame(), kGreen).size(), 1u);
}

TEST_F(DrawListBuilderTest, EqualOrdersDrawInHierarchyOrderWhateverTheOrderTheyWereEnabledIn) {
    auto& parent = Build(R"({"name": "P", "components": [{"type": "ShapeRenderer", "color": [1, 0, 0, 1]}],
        "children": [{"name": "C", "components": [{"type": "ShapeRenderer", "color": [0, 1, 0, 1]}]}]})");
    Build(R"({"name": "Later", "components": [{"type": "ShapeRenderer", "color": [0, 0, 1, 1]}]})");
    // Built last but given order -1, so it has to come out first.
    Build(R"({"name": "Under", "components": [{"type": "ShapeRenderer", "color": [1, 1, 0, 1], "sortingOrder": -1}]})");
    auto* first = parent.GetComponent<engine::ShapeRenderer>();
    first->SetEnabled(false);
    first->SetEnabled(true);  // now the last one enabled

    const DrawList frame = Frame();
    auto at = Positions(frame, {{1, 1, 0, 1}, kRed, kGreen, kBlue});
    // Without this check a missing blue polygon would go unnoticed: its position would be
    // items.size(), which still sorts last.
    EXPECT_LT(*std::ranges::max_element(at), frame.items.size()) << "all drawn";
    EXPECT_TRUE(std::ranges::is_sorted(at)) << "lower order first, then parent, child, next root";
}

TEST_F(DrawListBuilderTest, SpritesTakeTheirSizeAndOutlineFromTheirRendererNotTheCollider) {
    // The box collider is far larger than the sprite; the outline is what the renderer says.
    Build(R"({"name": "Wall", "components": [{"type": "BoxCollider", "size": [9, 9, 1]},
        {"type": "SpriteRenderer", "sprite": "wall", "size": [2, 1]}]})");
    Build(R"({"name": "Piece", "position": [3, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "block", "size": [2, 1], "points": [[-1, -0.5], [1, -0.5], [0, 0.5]]}]})");
    // The art is loaded just to learn the colour of its first layer, by which the sprite's polygon
    // is found in the frame.
    auto art = engine::LoadAsset<engine::VectorSprite>(headless.resources(), "Sprites/wall");
    auto blockArt = engine::LoadAsset<engine::VectorSprite>(headless.resources(), "Sprites/block");
    ASSERT_TRUE(art && blockArt);
    DrawList frame = Frame();

    auto wall = InColor(frame, art->layers[0].color);
    ASSERT_EQ(wall.size(), 1u);
    Vec2 extent = Extent(*wall[0]);
    // 2 x 1 units make 192 x 96 pixels, with one pixel of tolerance. The collider's 9 units would
    // give 864.
    EXPECT_NEAR(extent.x, 2 * kPixelsPerUnit, 1);
    EXPECT_NEAR(extent.y, 1 * kPixelsPerUnit, 1);

    auto piece = InColor(frame, blockArt->layers[0].color);
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_EQ(piece[0]->points.size(), 3u) << "the renderer's triangle, not a rounded box";
}

}  // namespace
