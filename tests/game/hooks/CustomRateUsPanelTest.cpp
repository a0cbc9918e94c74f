/*
 * Taps through the packaged rating prompt in a headless world and checks the single answer it
 * gives its callback. The fixture loads the panel, asks for a rating with a callback that appends
 * to a vector, and steps past the opening animation. A tap looks its target up by object path and
 * goes in as a scripted touch at the centre of the target's screen rectangle. The star test loads
 * a new prompt for each case and follows it from the tap through the fades to the answer, while
 * the others cover closing and how stars get their numbers.
 */
#include "game/hooks/CustomRateUsPanel.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "game/hooks/CustomStarRateButton.h"
#include "game/GameComponents.h"
#include "game/localization/ShippedLanguages.h"
#include "support/HeadlessWorld.h"

namespace {
using BrenmoorGames::RatovaModule::Views::UserResponse;

// The packaged prompt, tapped with scripted touches as a player would.
class CustomRateUsPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::RegisterGameComponents(); }

    CustomRateUsPanelTest() {
        // An ASSERT cannot be used in a constructor, so a failed load leaves panel null and the
        // tests that use this prompt assert it first.
        engine::GameObject* root = headless.world().InstantiateResource("Panels/CustomRateUsPanel");
        panel = root ? root->GetComponent<game::CustomRateUsPanel>() : nullptr;
        if (panel) panel->AskForRating([this](UserResponse response) { answers.push_back(response); });
        headless.Step(40);  // the opening animation
    }
    engine::GameObject* Find(std::string_view path) {
        auto* found = panel->gameObject().transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    void Tap(std::string_view path) {
        engine::GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Vec2 at = engine::RectTransform::ScreenRect(*target).center();
        // Touches are scheduled for frames that have not run yet. At frame count 40 the finger
        // goes down on 41 and up on 42, and the three steps cover both plus one frame to react.
        const int frame = static_cast<int>(headless.world().clock.frameCount() + 1);
        headless.script().TouchDown(frame, 0, at);
        headless.script().TouchUp(frame + 1, 0, at);
        headless.Step(3);
    }

    testsupport::HeadlessWorld headless;
    // Built from the prefs of headless, so it has to stay declared after it.
    testsupport::ShippedLanguages languages{headless.prefs()};
    game::CustomRateUsPanel* panel = nullptr;
    // Kept as a list so that a missing answer and a repeated one both show up in its size.
    std::vector<UserResponse> answers;
};

TEST_F(CustomRateUsPanelTest, OneStarTapAnswersAfterTheFadesBelowTheMinimumAsDontAskAgain) {
    const struct {
        const char* star;
        int lit;
        UserResponse answer;
    } cases[] = {{"Window/StarPanel/3", 3, UserResponse::DontAskMeAgain}, {"Window/StarPanel/4", 4, UserResponse::WillRate},
                 {"Window/StarPanel/5", 5, UserResponse::WillRate}, {"Window/StarPanel/1", 1, UserResponse::DontAskMeAgain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        answers.clear();
        engine::GameObject* root = headless.world().InstantiateResource("Panels/CustomRateUsPanel");
        ASSERT_NE(root, nullptr);
        // Find and Tap work through panel, so pointing it at the new prompt aims the rest of this
        // case there.
        panel = root->GetComponent<game::CustomRateUsPanel>();
        ASSERT_NE(panel, nullptr);
        panel->AskForRating([this](UserResponse response) { answers.push_back(response); });
        headless.Step(40);
        EXPECT_FALSE(Find("Window/Thanks")->activeSelf()) << "thanks hidden until a star is chosen";
        Tap(c.star);
        EXPECT_EQ(panel->LitStars(), c.lit);
        EXPECT_FALSE(Find("Window/CloseButton")->activeSelf());
        Tap("Window/StarPanel/2");  // a second tap while it fades changes nothing
        EXPECT_EQ(panel->LitStars(), c.lit);
        // Leaving aside the few frames the taps take, there is no answer at 0.3 s, the thanks have
        // replaced the star row at 0.8 s, and the answer has arrived by 2.8 s.
        headless.Advance(0.3);
        EXPECT_TRUE(answers.empty()) << "the star row is still fading";
        headless.Advance(0.5);
        EXPECT_TRUE(Find("Window/Thanks")->activeSelf());
        EXPECT_FLOAT_EQ(Find("Window/StarPanel")->GetComponent<engine::RectTransform>()->alpha, 0);
        headless.Advance(2);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
        headless.world().Destroy(*root);
        headless.Step();
    }
}

TEST_F(CustomRateUsPanelTest, CloseDismissesWithoutAnAnswerThatStopsAsking) {
    ASSERT_NE(panel, nullptr);
    Tap("Window/CloseButton");
    headless.Advance(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], UserResponse::WontRate);
    EXPECT_EQ(panel->LitStars(), 0);
}

TEST_F(CustomRateUsPanelTest, StarsAreNumberedByTheirObjectNames) {
    ASSERT_NE(panel, nullptr);
    for (int n = 1; n <= 5; ++n) {
        auto* star = Find("Window/StarPanel/" + std::to_string(n))->GetComponent<game::CustomStarRateButton>();
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->StarNumber(), n);
    }
    auto* four = Find("Window/StarPanel/4")->GetComponent<game::CustomStarRateButton>();
    // The number is read from the object's current name, so renaming the star changes it without
    // reloading the panel.
    four->gameObject().name = "four";
    EXPECT_EQ(four->StarNumber(), 0) << "a name that is no star number";
}

}  // namespace
