/*
 * Plays keyed scale, position and alpha tracks on a simulated clock and checks the pose they leave
 * on a panel's RectTransform. The fixture builds the panel from JSON, the tests move time with
 * headless.Advance, and the expected values are linear blends between neighbouring keys.
 * BuildPanel also fills in rect, so it has to run before Scale() or any read of rect. The last
 * test takes the same animations from a JSON file in place of inline members.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "UITestScene.h"
#include "engine/render/RectTransform.h"
#include "support/TempDir.h"

namespace {

using engine::Animator;
using engine::RectTransform;

// Opens by growing from nothing and fading in; closes by sliding down and fading out. The
// members of a controller; a panel's animator plays them in game time.
constexpr std::string_view kPanelAnimations = R"("defaultAnimation": "open", "animations": [
    {"name": "open", "scale": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1.2}, {"time": 0.3, "value": 1}],
     "alpha": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]},
    {"name": "close", "position": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, -300]}],
     "alpha": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}], "endEvent": "OnClosed"}])";

class AnimatorTest : public rendertest::UITestScene {
protected:
    // The fields are spliced in behind "unscaledTime", so they must be a bare, comma-separated
    // member list without braces.
    Animator& BuildPanel(std::string_view animatorFields) {
        auto& panel = Build(std::string(R"({"name": "Panel", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 100]}, {"type": "Animator", )") +
                            R"("unscaledTime": false, )" + std::string(animatorFields) + "}]}");
        rect = panel.GetComponent<RectTransform>();
        return *panel.GetComponent<Animator>();
    }
    float Scale() const { return rect->transform().localScale.x; }
    RectTransform* rect = nullptr;
};

TEST_F(AnimatorTest, DefaultAnimationPlaysFromTheFirstFrameBetweenItsKeys) {
    Animator& animator = BuildPanel(kPanelAnimations);
    ASSERT_NE(animator.current(), nullptr);
    EXPECT_EQ(animator.current()->name, "open");
    EXPECT_FLOAT_EQ(Scale(), 0) << "posed before it is first drawn";
    EXPECT_FLOAT_EQ(rect->alpha, 0);
    headless.Advance(0.1);
    // Halfway to the key at 0.2 s: scale 1.2 * 0.5 = 0.6, alpha 0.5.
    EXPECT_NEAR(Scale(), 0.6f, 1e-3f);
    EXPECT_NEAR(rect->alpha, 0.5f, 1e-3f);
    headless.Advance(0.15);  // 0.25 s: coming back from the overshoot
    // Midway between 1.2 at 0.2 s and 1 at 0.3 s.
    EXPECT_NEAR(Scale(), 1.1f, 1e-3f);
    headless.Advance(1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(animator.finished());
}

TEST_F(AnimatorTest, CloseTriggerRaisesTheEndEventOnceAtTheEnd) {
    Animator& animator = BuildPanel(kPanelAnimations);
    int closed = 0;
    // Outside the alpha range, so a listener that never ran cannot pass for one that saw 0.
    float alphaWhenClosed = -1;
    animator.AnimationEvent("OnClosed").Add(engine::DelegateKey::Named(this), [&] {
        ++closed;
        alphaWhenClosed = rect->alpha;
    });
    headless.Advance(0.1);  // interrupts the opening
    animator.SetTrigger(Animator::StringToHash("close"));
    EXPECT_EQ(animator.current()->name, "close");
    headless.Advance(0.25);
    // Half of the 0.5 s slide gives -150, which is added to the anchored y of 100 and makes -50.
    EXPECT_NEAR(rect->anchoredPosition.y, 100 - 150, 1e-2f) << "offsets from the rest position";
    EXPECT_EQ(closed, 0);
    // 0.25 + 0.3 = 0.55 s crosses the end at 0.5 s, so the event falls within this advance.
    headless.Advance(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(alphaWhenClosed, 0) << "listeners see the last pose";
    headless.Advance(1);
    EXPECT_EQ(closed, 1);

    animator.SetTrigger("missing");
    EXPECT_EQ(animator.current()->name, "close") << "unknown triggers change nothing";
}

TEST(AnimatorControllerTest, AnimationsComeFromAPackagedController) {
    engine::RegisterRenderComponents();
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Animations");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world below loads it. The braces turn the bare members into a JSON object.
    std::ofstream(assets.path() / "Animations" / "PopUp.json") << "{" << kPanelAnimations << "}";
    testsupport::HeadlessWorld packaged(engine::PlayerPrefs::InMemory(), assets.path());
    auto* panel = packaged.world().Instantiate(nlohmann::json::parse(
        R"({"name": "Panel", "components": [{"type": "RectTransform"},
            {"type": "Animator", "controller": "Animations/PopUp"}]})"));
    auto* animator = panel->GetComponent<Animator>();
    ASSERT_EQ(animator->animations.size(), 2u);
    ASSERT_NE(animator->current(), nullptr);
    EXPECT_EQ(animator->current()->name, "open");
}

}  // namespace
