/*
 * Follows the limit hint through whole starts of the game that share one preferences file, then
 * samples its animation on its own. A Session builds a world, sets the level order and loads the
 * game scene; destroying it and building another on the same file stands for a restart. The hint
 * counts as seen only after it has run for its full time, which the stored LimitHintDone value
 * carries from one start to the next.
 */
#include "game/ui/LimitHint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameSceneFixture.h"
#include "game/ui/LimitHintDemo.h"
#include "game/rope/Rope.h"
#include "game/localization/LocalizedText.h"
#include "support/TempDir.h"

namespace {

/// One start of the game on a data folder: its preferences file, the packaged languages and
/// the game scene with the level order the test gives.
class Session {
public:
    Session(const std::filesystem::path& prefsFile, const std::vector<std::string>& order)
        : headless(engine::PlayerPrefs::Open(prefsFile)) {
        headless.prefs().SetInt("LessonDone", 1);  // the first-level lesson is another matter
        // The order must be set before the scene is instantiated, because the game picks its first
        // level from it while starting.
        boot.SetOrder(order);
        auto text = headless.resources().LoadText("Scenes/Game");
        headless.world().Instantiate(nlohmann::json::parse(*text));
        headless.Step(2);
    }

    game::LimitHint& hint() { return *headless.world().FindObjectOfType<game::LimitHint>(true); }
    bool Shown() { return hint().panel->activeInHierarchy(); }
    game::GameManager& gm() { return game::GameManager::Instance(); }

    // Members are built in this order: the languages need the preferences and the boot object
    // needs the world, both owned by headless, which therefore comes first and is destroyed last.
    testsupport::HeadlessWorld headless;
    testsupport::ShippedLanguages languages{headless.prefs()};
    testsupport::TestBoot& boot = headless.world().CreateGameObject("Boot").AddComponent<testsupport::TestBoot>();
};

class LimitHintTest : public ::testing::Test {
protected:
    // The component types must be registered before a Session turns the scene's JSON into objects;
    // once for the suite is enough.
    static void SetUpTestSuite() { game::RegisterGameComponents(); }
    std::filesystem::path prefsFile() const { return folder.path() / "prefs.sqlite"; }
    testsupport::TempDir folder;
};

TEST_F(LimitHintTest, ShownOnceOnTheFirstLimitedLevelAndNotOnTheNextStart) {
    {
        // The inner scope destroys this session before the next one opens the same preferences
        // file.
        Session first(prefsFile(), {"Level1", "Level5"});
        first.headless.Advance(1);
        EXPECT_FALSE(first.Shown()) << "level 1's rope has no limit that matters";

        first.headless.PressNext(engine::Key::N);
        first.headless.Advance(1);
        const auto* rope = first.gm().level->GetComponentInChildren<game::Rope>();
        ASSERT_NE(rope, nullptr);
        ASSERT_LT(rope->maxLineSize, game::LimitHint::kUnlimited);
        ASSERT_TRUE(first.Shown()) << "no hint on the first level whose rope has a limit";
        // The animation takes the level's own rope colours, and the line is translated.
        const game::LimitHintDemo& demo = *first.hint().demo.Get();
        EXPECT_EQ(demo.warnings[0], rope->maxLineSizeColor1);
        EXPECT_EQ(demo.snap, rope->maxLineSizeColor4);
        const auto* label = first.headless.world().Find("Canvas/LimitHint/Shown/Box/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->GetComponent<engine::Text>()->text, "LimitHint");
        EXPECT_EQ(first.headless.prefs().GetInt("LimitHintDone", 0), 0) << "stored before it was seen";

        // One second has already passed on this level, so advancing by the full showing time goes
        // beyond the end of the hint.
        first.headless.Advance(first.hint().showSeconds);
        EXPECT_FALSE(first.Shown());
        EXPECT_TRUE(first.hint().done());

        // Playing the limited level again does not bring it back.
        first.headless.PressNext(engine::Key::R);
        first.headless.Advance(1);
        EXPECT_FALSE(first.Shown());
    }
    Session next(prefsFile(), {"Level5"});
    next.headless.Advance(1);
    EXPECT_FALSE(next.Shown()) << "shown again on the next start";
}

TEST_F(LimitHintTest, ALevelLeftBeforeTheHintHasRunShowsItOnTheNextStart) {
    {
        // Leaves after one second, before the hint's time is up, so nothing is stored and the next
        // start shows it again.
        Session first(prefsFile(), {"Level5"});
        first.headless.Advance(1);
        ASSERT_TRUE(first.Shown());
    }
    Session next(prefsFile(), {"Level5"});
    next.headless.Advance(1);
    EXPECT_TRUE(next.Shown());
}

TEST(LimitHintDemoTest, ALoopWrapsThroughEveryWarningColourThenSnapsBackToTheNormalColour) {
    game::LimitHintDemo demo;
    std::vector<engine::Color> seen;
    std::vector<int> wrapped;
    // Steps of 0.005 take about 200 samples of one loop, fine enough to catch each colour phase.
    for (float t = 0; t < 1; t += 0.005f) {
        const auto frame = demo.At(t);
        // Runs of the same colour are folded into one entry, so the list holds the order of
        // changes and not how long each lasts. The normal colour appears twice, at the start and
        // after the snap.
        if (seen.empty() || !(seen.back() == frame.colour)) seen.push_back(frame.colour);
        wrapped.push_back(frame.wrapped);
    }
    const std::vector<engine::Color> expected{demo.normal, demo.warnings[0], demo.warnings[1], demo.warnings[2], demo.snap,
                                              demo.normal};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(*std::max_element(wrapped.begin(), wrapped.end()), game::LimitHintDemo::kPegs);
    EXPECT_EQ(wrapped.back(), 0) << "the rope is straight again after the snap-back";
}

}  // namespace
