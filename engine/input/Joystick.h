#pragma once
#include "engine/render/Drawable.h"

namespace engine {

/// A fixed on-screen joystick. A finger that goes down on it is held until it lifts;
/// the direction is that finger's offset from the centre over the radius, clamped to unit
/// length, and zero while no finger holds it. Sits in the UI and draws itself from
/// ScreenCenter(), ScreenRadius() and HandleScreenPosition().
class Joystick : public Drawable {
public:
    /// Screen used while the backend reports none (headless runs): a portrait phone.
    static constexpr Vec2 kReferenceScreen{1080, 1920};

    /// Centre as a fraction of the screen from its bottom left.
    Vec2 anchor{0.5f, 0.2f};
    /// As a fraction of the screen's shorter side.
    float radius = 0.15f;

    template <class V>
    void Describe(V& v) {
        v.Field("anchor", anchor);
        v.Field("radius", radius);
    }

    /// Components in −1…1, length at most 1. Up to date from the start of each frame's updates.
    Vec2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool held() const { return fingerId_ >= 0; }

    /// Screen pixels, origin at the bottom left.
    Vec2 ScreenCenter() const;
    float ScreenRadius() const;
    Vec2 HandleScreenPosition() const { return ScreenCenter() + direction_ * ScreenRadius(); }

    void OnEnable() override;
    void OnDisable() override;

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return UIOnly(); }
    /// Its art is drawn from its own state, not as an image filling its rect.
    bool DrawsAlone() const override { return true; }

private:
    Vec2 Screen() const;
    void Track();

    Vec2 direction_{};
    int fingerId_ = -1;
};

}  // namespace engine
