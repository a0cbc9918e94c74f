#include "game/ui/LessonHand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/render/DrawContext.h"

namespace game {

using engine::Color;
using engine::DrawContext;
using engine::Vec2;

namespace {

constexpr Color kSkin{1, 0.96f, 0.9f, 1};
constexpr Color kOutline{0.24f, 0.23f, 0.42f, 1};
constexpr Color kTrail{1, 1, 1, 0.9f};
// Tilted as a right hand held over a phone points.
constexpr float kTiltDegrees = 18;

float Smooth(float from, float to, float t) {
    float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

}  // namespace

std::optional<Vec2> LessonHand::ItemOnScreen(const DrawContext& context) const {
    const engine::GameObject* target = item.Get();
    if (!target || !context.hasView()) return std::nullopt;
    return context.view().ToScreen(target->transform().position().xy());
}

LessonHand::Pose LessonHand::DragPose(const DrawContext& context, float t) const {
    const engine::Joystick* stick = joystick.Get();
    if (!stick) return {{}, 0, 0};
    const Vec2 center = stick->ScreenCenter();
    // Towards the item, so the first drag already heads the right way.
    Vec2 towards{0, 1};
    if (auto at = ItemOnScreen(context)) {
        Vec2 d = (*at - center).Normalized();
        if (d.Length() > 0) towards = d;
    }
    const Vec2 end = center + towards * (stick->ScreenRadius() * 0.85f);
    Pose pose;
    pose.pressed = Smooth(0.0f, 0.15f, t) * (1 - Smooth(0.8f, 0.88f, t));
    pose.fingertip = center + (end - center) * Smooth(0.18f, 0.65f, t);
    pose.alpha = Smooth(0.0f, 0.08f, t) * (1 - Smooth(0.85f, 1.0f, t));
    return pose;
}

float LessonHand::ItemRadiusOnScreen(const DrawContext& context) const {
    const engine::GameObject* target = item.Get();
    if (!target || !context.hasView()) return 0;
    const auto* circle = target->GetComponent<engine::CircleCollider>();
    const float radius = circle ? circle->radius() * std::abs(target->transform().lossyScale().x) : 0;
    return radius * context.view().pixelsPerUnit;
}

LessonHand::Pose LessonHand::LiftPose(const DrawContext& context, float t) const {
    auto at = ItemOnScreen(context);
    if (!at) return {{}, 0, 0};
    Pose pose;
    pose.pressed = Smooth(0.05f, 0.2f, t) * (1 - Smooth(0.55f, 0.62f, t));
    const float lift = Smooth(0.55f, 0.85f, t);
    const float unit = 0.1f * std::min(context.screen().x, context.screen().y);
    // Beside the treat, below and to its right, and lifting away from it, so the hand, which
    // reaches down and right from its fingertip, never covers what the player aims at.
    const Vec2 away = Vec2{0.6f, -0.8f};
    pose.fingertip = *at + away * (ItemRadiusOnScreen(context) + unit * (0.35f + 0.9f * lift));
    pose.alpha = Smooth(0.0f, 0.08f, t) * (1 - Smooth(0.8f, 1.0f, t));
    return pose;
}

void LessonHand::Draw(DrawContext& context) const {
    const float t = period > 0 ? std::fmod(phase, period) / period : 0;
    const Pose pose = gesture == Gesture::Drag ? DragPose(context, t) : LiftPose(context, t);
    if (pose.alpha <= 0) return;
    engine::DrawList& list = context.Out();
    const auto identity = DrawContext::Identity();
    const float s = 0.1f * std::min(context.screen().x, context.screen().y);
    const Color skin = DrawContext::Fade(kSkin, pose.alpha);
    const Color outline = DrawContext::Fade(kOutline, pose.alpha);

    // Where the finger touches: a ring, and on a drag the path it has taken.
    if (pose.pressed > 0) {
        if (const engine::Joystick* stick = joystick.Get(); gesture == Gesture::Drag && stick) {
            const Vec2 from = stick->ScreenCenter();
            const int dots = 6;
            for (int i = 0; i < dots; ++i) {
                Vec2 p = from + (pose.fingertip - from) * (static_cast<float>(i) / dots);
                DrawContext::Polygon(list, DrawContext::Circle(p, s * 0.07f),
                                     DrawContext::Fade(kTrail, pose.alpha * pose.pressed), identity);
            }
        }
        // A ring of dots, so what lies under the fingertip stays visible.
        const float ring = s * (0.32f + 0.1f * pose.pressed);
        const Color dot = DrawContext::Fade(kOutline, 0.85f * pose.alpha * pose.pressed);
        constexpr int kDots = 12;
        for (int i = 0; i < kDots; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kDots;
            const Vec2 p = pose.fingertip + Vec2{std::cos(angle), std::sin(angle)} * ring;
            DrawContext::Polygon(list, DrawContext::Circle(p, s * 0.035f), dot, identity);
        }
    }

    // A hand in the air is a little larger, as if nearer the eye.
    const float scale = s * (1 + 0.15f * (1 - pose.pressed));
    const Vec2 tip = pose.fingertip;
    auto place = [&](Vec2 local) { return tip + DrawContext::Rotate(local, -kTiltDegrees) * scale; };
    auto placed = [&](std::vector<Vec2> points) {
        for (Vec2& p : points) p = place(p);
        return points;
    };
    const float line = s * 0.06f;
    // Palm, thumb, then the pointing finger on top, each one convex piece.
    DrawContext::Shape(list, placed(DrawContext::Capsule({0.2f, -1.05f}, {0.25f, -1.35f}, 0.42f)), skin, outline, line, identity);
    DrawContext::Shape(list, placed(DrawContext::Capsule({-0.2f, -1.0f}, {-0.45f, -0.75f}, 0.14f)), skin, outline, line, identity);
    for (float x : {0.28f, 0.5f})
        DrawContext::Shape(list, placed(DrawContext::Capsule({x, -0.7f}, {x + 0.02f, -0.82f}, 0.13f)), skin, outline, line, identity);
    DrawContext::Shape(list, placed(DrawContext::Capsule({0, -0.05f}, {0.02f, -0.9f}, 0.14f)), skin, outline, line, identity);
}

}  // namespace game
