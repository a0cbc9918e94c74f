/*
 * Reads a level's scene objects into a plain snapshot for planning and steering. Capture turns the
 * solid colliders that stay put into convex outlines and notes the joystick, then ReadMoving fills
 * in body, items and rope. RefreshMoving repeats just that last part on an existing view, which is
 * why tagged bodies and items are kept out of the obstacles: their outlines would stay behind when
 * they move.
 */
#include "tools/solver/SceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/LineRenderer.h"

namespace tools {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr const char* kItemTag = "Collectible";
constexpr const char* kBodyTag = "Player";
// A chain has no thickness of its own; this gives each link a quad 0.1 world units wide, whatever
// the object's scale.
constexpr float kChainHalfWidth = 0.05f;

float ScaleOf(const engine::Transform& t) {
    Vec3 s = t.lossyScale();
    // Under uneven scaling the larger factor wins, so a circle's outline is too big rather than
    // too small.
    return std::max(std::abs(s.x), std::abs(s.y));
}

Vec2 World(const engine::Transform& t, Vec2 local) { return t.TransformPoint({local.x, local.y, 0}).xy(); }

/// The outlines a collider fills, in world space.
void Outlines(const engine::Collider& c, std::vector<ConvexPolygon>& out) {
    const engine::Transform& t = c.gameObject().transform();
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
        Vec2 h{box->size().x / 2, box->size().y / 2}, m = box->center().xy();
        // Each corner is transformed by itself, so a rotated box keeps its true shape instead of
        // becoming an upright one.
        Vec2 corners[] = {World(t, m + Vec2{-h.x, -h.y}), World(t, m + Vec2{h.x, -h.y}), World(t, m + h),
                          World(t, m + Vec2{-h.x, h.y})};
        out.emplace_back(corners);
    } else if (auto* poly = dynamic_cast<const engine::PolygonCollider*>(&c)) {
        std::vector<Vec2> pts;
        for (Vec2 p : poly->points()) pts.push_back(World(t, p));
        // The constructor takes the hull, so hollows in a concave collider are filled in and count
        // as solid.
        out.emplace_back(pts);
    } else if (auto* circle = dynamic_cast<const engine::CircleCollider*>(&c)) {
        out.push_back(ConvexPolygon::AroundCircle(World(t, circle->center().xy()), circle->radius() * ScaleOf(t)));
    } else if (auto* chain = dynamic_cast<const engine::ChainCollider*>(&c)) {
        const auto& pts = chain->points();
        // Written as i + 1 so that an empty chain does not wrap size() - 1 round to a huge count.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            out.push_back(ConvexPolygon::AlongSegment(World(t, pts[i]), World(t, pts[i + 1]), kChainHalfWidth));
        // With two points the closing link would only repeat the first one.
        if (chain->loop() && pts.size() > 2)
            out.push_back(ConvexPolygon::AlongSegment(World(t, pts.back()), World(t, pts.front()), kChainHalfWidth));
    }
}

/// The radius of a round thing's collider, or half its box's larger side.
float ExtentOf(const engine::GameObject& go) {
    const engine::Transform& t = go.transform();
    if (auto* circle = go.GetComponent<engine::CircleCollider>()) return circle->radius() * ScaleOf(t);
    if (auto* box = go.GetComponent<engine::BoxCollider>())
        return std::max(box->size().x, box->size().y) / 2 * ScaleOf(t);
    return 0.5f * ScaleOf(t);
}

bool IsMoving(const engine::GameObject& go, const engine::GameObject& root) {
    // Climbs through the parents, so a collider on an untagged child of the body or an item counts
    // as moving too. The root's own tag is not looked at.
    for (const engine::Transform* t = &go.transform(); t && t != &root.transform(); t = t->parent())
        if (t->gameObject().CompareTag(kBodyTag) || t->gameObject().CompareTag(kItemTag)) return true;
    return false;
}

void ReadMoving(const engine::GameObject& root, SceneView& view) {
    view.items.clear();
    view.bodyFound = false;
    view.carrying = false;
    // One walk of the level for the body and the items.
    const auto colliders = root.GetComponentsInChildren<engine::Collider>();
    for (auto* collider : colliders) {
        engine::GameObject& go = collider->gameObject();
        // The first tagged collider wins, so a body with several colliders takes its radius from
        // one pass only.
        if (go.CompareTag(kBodyTag) && !view.bodyFound) {
            view.bodyFound = true;
            view.body = go.transform().position().xy();
            view.bodyRadius = ExtentOf(go);
            // Only direct children are checked: an item hung deeper below the body does not count
            // as carried.
            view.carrying = go.transform().childCount() > 0 &&
                            std::any_of(go.transform().children().begin(), go.transform().children().end(),
                                        [](auto* child) { return child->gameObject().CompareTag(kItemTag); });
        }
    }
    for (auto* collider : colliders) {
        engine::GameObject& go = collider->gameObject();
        // An item whose collider is switched off leaves the list, though its object may still
        // exist.
        if (!go.CompareTag(kItemTag) || !collider->enabled()) continue;
        view.items.push_back({engine::Ref<engine::GameObject>(&go), go.transform().position().xy(), ExtentOf(go)});
    }
    // Cleared first because the points are appended below; otherwise each refresh would add to the
    // last frame's rope.
    view.rope = {};
    if (auto* line = root.GetComponentInChildren<engine::LineRenderer>(true)) {
        // Points and colour are filled in even when the line is hidden, so readers must check
        // visible before counting points.
        view.rope.visible = line->isActiveAndEnabled();
        view.rope.color = line->material.color;
        for (Vec3 p : line->positions()) view.rope.points.push_back(p.xy());
    }
}

}  // namespace

SceneView SceneView::Capture(const engine::GameObject& root,
                             const std::function<bool(const engine::GameObject&)>& overlook) {
    SceneView view;
    for (auto* collider : root.GetComponentsInChildren<engine::Collider>()) {
        // Triggers do not block the body, and disabled colliders are not there to hit.
        if (collider->isTrigger() || !collider->enabled() || IsMoving(collider->gameObject(), root)) continue;
        // Calling an empty std::function throws, so the default argument is tested first.
        if (overlook && overlook(collider->gameObject())) continue;
        Outlines(*collider, view.obstacles);
    }
    if (auto* stick = root.GetComponentInChildren<engine::Joystick>())
        view.joystick = Stick{stick->ScreenCenter(), stick->ScreenRadius()};
    ReadMoving(root, view);
    return view;
}

// Obstacles keep their captured outlines; a solid object that has shifted since then shows up only
// in a new Capture.
void SceneView::RefreshMoving(const engine::GameObject& root) { ReadMoving(root, *this); }

}  // namespace tools
