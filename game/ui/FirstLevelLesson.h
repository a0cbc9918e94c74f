#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

class LessonHand;
class LocalizedText;
class PlayerMovementControllerBase;

/// Teaches a new player the controls on their first level: a hand drags on the joystick
/// until the first move, then (for the creature) a hand lifts off the item until the first
/// pick-up. Playing is what moves it on; once done it is stored and never shown again.
class FirstLevelLesson : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FirstLevelLesson";

    enum class Step { Drag, Lift, Done };

    /// The object shown while a step runs; holds the hand and the hint.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<LessonHand> hand;
    engine::Ref<LocalizedText> hint;
    std::string dragKey = "LessonDrag";
    std::string liftKey = "LessonLift";
    /// 1 once the lesson is done, saved at once.
    std::string lessonPrefs = "LessonDone";
    /// The joystick deflection that counts as the first move.
    float moveThreshold = 0.3f;

    template <class V>
    void Describe(V& v) {
        v.Field("panel", panel);
        v.Field("hand", hand);
        v.Field("hint", hint);
        v.Field("dragKey", dragKey);
        v.Field("liftKey", liftKey);
        v.Field("lessonPrefs", lessonPrefs);
        v.Field("moveThreshold", moveThreshold);
    }

    void Start() override;
    void Update() override;

    Step step() const { return step_; }

private:
    void Show(Step step, const PlayerMovementControllerBase& player, const engine::GameObject& level);
    void Hide();
    void Finish();

    Step step_ = Step::Drag;
    Step shown_ = Step::Done;
};

}  // namespace game
