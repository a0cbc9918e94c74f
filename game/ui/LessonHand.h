#pragma once
#include <string_view>

#include "engine/input/Joystick.h"
#include "engine/render/Drawable.h"

namespace game {

/// The lesson's animated hand: pressing on the joystick and dragging its knob away from the
/// centre, or resting beside an item and lifting off. It draws itself from the joystick and
/// the item so it follows them wherever the level puts them.
class LessonHand : public engine::Drawable {
public:
    static constexpr std::string_view kTypeName = "LessonHand";

    enum class Gesture { Drag, Lift };

    Gesture gesture = Gesture::Drag;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::GameObject> item;
    /// Seconds since the gesture was first shown; the animation loops on it.
    float phase = 0;
    /// Seconds of one loop.
    float period = 1.8f;

    void Draw(engine::DrawContext& context) const override;
    std::optional<engine::DrawSpace> Space() const override { return UIOnly(); }
    bool DrawsAlone() const override { return true; }

private:
    struct Pose {
        engine::Vec2 fingertip;
        /// 1 while the fingertip touches the screen, 0 in the air.
        float pressed = 0;
        float alpha = 1;
    };
    Pose DragPose(const engine::DrawContext& context, float t) const;
    Pose LiftPose(const engine::DrawContext& context, float t) const;
    std::optional<engine::Vec2> ItemOnScreen(const engine::DrawContext& context) const;
    float ItemRadiusOnScreen(const engine::DrawContext& context) const;
};

}  // namespace game
