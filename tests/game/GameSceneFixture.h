#pragma once
// A game scene on the packaged templates, with a boot state whose level order the test picks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "game/level/GameManager.h"
#include "game/level/IBootState.h"
#include "game/level/Level.h"
#include "game/ui/UIManager.h"
#include "game/localization/ShippedLanguages.h"
#include "support/HeadlessWorld.h"

namespace testsupport {

class TestBoot : public engine::Component, public game::IBootState {
public:
    game::LevelOrder order;
    bool tester = false;
    bool dontShowAds = false;
    bool dontSendAnyEvent = false;

    const game::LevelOrder& LevelOrderInUse() const override { return order; }
    int LevelCountInThisBuild() const override { return order.PlayableCount(); }
    bool HideAppInitializeDebugMessages() const override { return false; }
    bool IsTester() const override { return tester; }
    bool DontShowAds() const override { return dontShowAds; }
    bool DontSendAnyEvent() const override { return dontSendAnyEvent; }

    /// Entry 0 and then `ids`, in order.
    void SetOrder(const std::vector<std::string>& ids) {
        order.levels = {{"0", ids.front()}};
        for (std::size_t i = 0; i < ids.size(); ++i) order.levels.push_back({std::to_string(i + 1), ids[i]});
    }
};

class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() { boot.SetOrder({"Level1", "Level2", "Level3", "Level4"}); }

    /// Builds the game scene and runs its first frames (the first level is on screen).
    void StartGame() {
        auto text = headless.resources().LoadText("Scenes/Game");
        ASSERT_TRUE(text);
        world().Instantiate(nlohmann::json::parse(*text));
        headless.Step(2);
    }

    engine::World& world() { return headless.world(); }
    game::GameManager& gm() { return game::GameManager::Instance(); }
    game::Level* level() {
        auto* go = gm().level.Get();
        return go ? go->GetComponent<game::Level>() : nullptr;
    }
    std::string LevelText() { return gm().uiManager->levelText->text; }
    int Stored(const char* key) { return headless.prefs().GetInt(key, -1); }

    static void SetUpTestSuite() { game::RegisterGameComponents(); }

    HeadlessWorld headless;
    ShippedLanguages languages{headless.prefs()};  // the texts the app's boot loads, in English
    TestBoot& boot = headless.world().CreateGameObject("Boot").AddComponent<TestBoot>();
};

}  // namespace testsupport
