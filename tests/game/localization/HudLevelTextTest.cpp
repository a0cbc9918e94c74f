// The HUD's level label in the player's language.
#include <gtest/gtest.h>

#include "game/GameSceneFixture.h"
#include "game/ui/UIManager.h"
#include "game/localization/TextLocalization.h"

namespace {
using game::TextLocalization;

class HudLevelTextTest : public testsupport::GameSceneFixture {};

TEST_F(HudLevelTextTest, GermanPlayerSeesTheLevelInGermanAndTheLabelFollowsAChange) {
    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("German"));
    // Stored before StartGame so that the scene already comes up with level 12.
    headless.prefs().SetInt("CurrentLevelID", 12);
    StartGame();
    EXPECT_EQ(LevelText(), "Stufe 12");

    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Japanese"));
    // No step runs between the language change and this check, so the label has to update within
    // the call.
    EXPECT_EQ(LevelText(), "レベル 12");
    EXPECT_EQ(gm().uiManager->levelText->font, TextLocalization::CurrentFont());
}

TEST_F(HudLevelTextTest, TestersSeeTheTemplateIdInTheirLanguageToo) {
    boot.tester = true;
    boot.SetOrder({"Level1", "Level2"});
    ASSERT_TRUE(TextLocalization::SetCurrentLanguage("Russian"));
    StartGame();
    gm().uiManager->SetLevelText(12);
    // The 12 is the argument just passed, while the brackets name Level1, the first entry of the
    // order set above.
    EXPECT_EQ(LevelText(), "Уровень 12(Level1)");
}

}  // namespace
