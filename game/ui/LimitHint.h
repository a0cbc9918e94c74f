#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

class LimitHintDemo;
class Rope;

/// Explains the rope's point limit once, on the first level whose rope has one: a short
/// animation of a rope wrapping through its warning colours and snapping back, with a line
/// of text. Shown for `showSeconds` while the player plays; once it has run it is stored
/// and never shown again. A level left before then shows it on the next limited level.
class LimitHint : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LimitHint";
    /// A rope with this limit or more never comes near it: the default of every rope.
    static constexpr int kUnlimited = 150;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<LimitHintDemo> demo;
    /// 1 once the hint has been shown in full, saved at once.
    std::string hintPrefs = "LimitHintDone";
    float showSeconds = 6;

    template <class V>
    void Describe(V& v) {
        v.Field("panel", panel);
        v.Field("demo", demo);
        v.Field("hintPrefs", hintPrefs);
        v.Field("showSeconds", showSeconds);
    }

    void Start() override;
    void Update() override;

    bool done() const { return done_; }

private:
    void Hide();
    void Finish();

    bool done_ = false;
    /// The level the hint is running on, and for how long it has run.
    const engine::GameObject* shownOn_ = nullptr;
    float shownFor_ = 0;
};

}  // namespace game
