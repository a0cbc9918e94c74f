/*
 * Checks the level label, the panels and the confetti of the UI manager in a running game scene.
 * Panels are found by counting root objects by name, which shows both that a call made one and
 * where it was placed. StartGame has to come first in each test, since the manager and the scene
 * objects exist only after it.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include "engine/render/Confetti.h"
#include "game/GameSceneFixture.h"

namespace {

class UIManagerTest : public testsupport::GameSceneFixture {
protected:
    game::UIManager& ui() { return game::UIManager::Instance(); }
    // Looks only at root objects, across all loaded scenes, so a panel placed under another object
    // would not be counted.
    int RootsNamed(std::string_view name) {
        int count = 0;
        for (auto* scene : world().loadedScenes())
            for (auto* root : scene->rootObjects())
                if (root->name == name) ++count;
        return count;
    }
};

TEST_F(UIManagerTest, TestersSeeTheTemplateIdOfTheEntryBeingPlayed) {
    boot.SetOrder({"Level1", "L7"});
    StartGame();
    struct Case {
        bool tester;
        int levelID;
        const char* expected;
    } cases[] = {
        {true, 2, "Level 12(L7)"},
        {true, 1, "Level 12(Level1)"},
        {false, 2, "Level 12"},
        {true, 9, "Level 12"},  // an index beyond a shortened order names no entry
    };
    // The index into the order counts from 1: with Level1 and L7, index 2 names L7. The number
    // shown, 12, is passed in separately and does not follow the index.
    for (const auto& c : cases) {
        boot.tester = c.tester;
        gm().levelID = c.levelID;
        ui().SetLevelText(12);
        EXPECT_EQ(LevelText(), c.expected) << "tester " << c.tester << ", index " << c.levelID;
    }
}

TEST_F(UIManagerTest, EachShowInstantiatesItsOwnPanelAtTheSceneRoot) {
    StartGame();
    ui().ShowFailPanel();
    // A second call does not reuse the first panel, hence the count of 2 below.
    ui().ShowFailPanel();
    ui().ShowSettingsPanel();
    ui().ShowNoInternetPanel();
    ui().ShowNoAdsFillPanel();
    EXPECT_EQ(RootsNamed("FailPanel"), 2);
    for (const char* name : {"SettingsPanel", "NoInternetPanel", "NoAdsFillPanel"}) EXPECT_EQ(RootsNamed(name), 1) << name;
    EXPECT_EQ(RootsNamed("WinPanel"), 0);
}

TEST_F(UIManagerTest, ConfettiShowsWithTheWinPanelAndHidesWithTheNextLevel) {
    StartGame();
    auto& confetti = *ui().confettiEffect.Get();
    EXPECT_FALSE(confetti.activeSelf());
    ui().ShowWinPanel();
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_FALSE(confetti.GetComponent<engine::Confetti>()->pieces().empty()) << "the burst starts as it shows";
    EXPECT_EQ(RootsNamed("WinPanel"), 1);
    gm().NextLevelButtonClicked();
    EXPECT_FALSE(confetti.activeSelf());
}

}  // namespace
