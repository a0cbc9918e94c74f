/*
 * Turns one finger into a direction vector of length 0 to 1 and draws the stick. While enabled, a
 * frame hook runs Track after Input has begun the frame and before component updates. Track claims
 * a finger, follows it by id until it lifts, and stores the direction. Position and size derive
 * from the screen on each call, so a resize takes effect at once.
 */
#include "engine/input/Joystick.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/DrawContext.h"

namespace engine {

Vec2 Joystick::Screen() const {
    Vec2 size = gameObject().world().input.screenSize;
    return size.x > 0 && size.y > 0 ? size : kReferenceScreen;
}

Vec2 Joystick::ScreenCenter() const {
    Vec2 size = Screen();
    return {anchor.x * size.x, anchor.y * size.y};
}

float Joystick::ScreenRadius() const {
    Vec2 size = Screen();
    // Measured on the shorter side: a radius of 0.1 on 1920 by 1080 gives 108 pixels.
    return radius * std::min(size.x, size.y);
}

void Joystick::OnEnable() {
    Drawable::OnEnable();
    // Before the frame's updates, so every reader in the frame sees this frame's touch.
    gameObject().world().AddFrameHook(FramePhase::BeforeUpdate, this, [this] { Track(); });
}

void Joystick::OnDisable() {
    Drawable::OnDisable();
    // The hook captures this object, so it must not outlive the enabled state.
    gameObject().world().RemoveFrameHooks(this);
    fingerId_ = -1;
    direction_ = {};
}

void Joystick::Track() {
    const Input& input = gameObject().world().input;
    const Vec2 center = ScreenCenter();
    const float reach = ScreenRadius();
    const Touch* finger = nullptr;
    for (const Touch& touch : input.touches()) {
        // Only a touch that begins inside the circle is claimed, so a finger sliding in from
        // outside is ignored. A negative fingerId_ means the stick is free.
        if (fingerId_ < 0 && touch.phase == TouchPhase::Began && (touch.position - center).Length() <= reach)
            fingerId_ = touch.fingerId;
        if (touch.fingerId == fingerId_) finger = &touch;
    }
    if (!finger || finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Canceled) {
        fingerId_ = -1;
        direction_ = {};
        return;
    }
    Vec2 offset = reach > 0 ? (finger->position - center) * (1.0f / reach) : Vec2{};
    float length = offset.Length();
    // Longer offsets are cut to length 1 with their angle kept: at reach 100, (30, 40) gives (0.3,
    // 0.4), while (300, 400) gives (0.6, 0.8).
    direction_ = length > 1 ? offset * (1.0f / length) : offset;
}

void Joystick::Draw(DrawContext& context) const {
    DrawList& list = context.Out();
    const auto identity = DrawContext::Identity();
    const float r = ScreenRadius();
    // A dark rim around a light one reads on light and dark backgrounds alike; the inside
    // stays see-through because the creature often sits under it.
    const Color rim{0.24f, 0.23f, 0.42f, 0.55f};
    DrawContext::Polygon(list, DrawContext::Circle(ScreenCenter(), r * 1.08f), rim, identity);
    DrawContext::Polygon(list, DrawContext::Circle(ScreenCenter(), r * 1.03f), {1, 1, 1, 0.7f}, identity);
    DrawContext::Polygon(list, DrawContext::Circle(ScreenCenter(), r), {0.24f, 0.23f, 0.42f, 0.22f}, identity);
    Vec2 knob = HandleScreenPosition();
    // The knob's discs also go from largest to smallest, so each later one leaves a ring of the
    // one before.
    DrawContext::Polygon(list, DrawContext::Circle(knob, r * 0.47f), rim, identity);
    DrawContext::Polygon(list, DrawContext::Circle(knob, r * 0.42f), {1, 1, 1, held() ? 0.95f : 0.85f}, identity);
    DrawContext::Polygon(list, DrawContext::Circle(knob, r * 0.34f), {1, 1, 1, held() ? 0.6f : 0.35f}, identity);
}

}  // namespace engine
