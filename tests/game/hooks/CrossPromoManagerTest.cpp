/*
 * Covers cross promotion from the level arithmetic and the parsing of its list up to the panels
 * and the game's own card in a running scene. The panel tests share one path: Start swaps in a
 * boot state with the given list, initializes the SDK modules and starts the game, then Complete
 * plays the part of the level flow and returns the views found. Network state and SDK singletons
 * are shared by the whole process, so the fixture sets them up in its constructor and puts them
 * back in its destructor.
 */
#include "game/hooks/CrossPromoManager.h"
#include "game/hooks/CustomCrossPromoCard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "game/GameSceneFixture.h"
#include "engine/platform/Application.h"
#include "engine/render/Button.h"
#include "engine/render/Texture.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/crosspromo/HeraldaUtility.h"
#include "sdk/crosspromo/Views/CrossPromoImageView.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "support/ScopedSandbox.h"
#include "support/TempDir.h"

namespace {

using BrenmoorGames::HeraldaModule::Heralda;
using BrenmoorGames::HeraldaModule::Views::CrossPromoImageView;
using BrenmoorGames::Toolkin::NetworkReachability;
using BrenmoorGames::Toolkin::SystemReachability;

TEST(CrossPromoManagerTest, LevelsBeyondTheBuildFoldIntoIt) {
    struct Case {
        int level, count, folded;
    };
    // Only levels beyond the count are folded: 45 of 40 gives 5 and 80 of 40 gives 0, but 40 of 40
    // stays 40. A count of 0 leaves the level as it is, since there is nothing to divide by.
    for (const Case c : {Case{45, 40, 5}, Case{80, 40, 0}, Case{40, 40, 40}, Case{3, 40, 3}, Case{7, 0, 7}})
        EXPECT_EQ(game::CrossPromoManager::FoldLevel(c.level, c.count), c.folded) << c.level << " of " << c.count;
}

TEST(CrossPromoManagerTest, TheListIsReadFromItsArrayTextOrRefused) {
    std::string error;
    // The second entry has no crossPromoId and is still accepted, so a missing id does not refuse
    // the list.
    auto list = game::CrossPromoPrefsList::Parse(
        R"([{"levelId": "2", "crossPromoType": "Image", "crossPromoId": "a"}, {"levelId": "3", "crossPromoType": "Clip"}])",
        error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->crossPromoPrefs.size(), 2u);
    EXPECT_TRUE(list->crossPromoPrefs[0].IsImage());
    EXPECT_FALSE(list->crossPromoPrefs[1].IsImage()) << "any other type is a video";
    // In order: no text, an object instead of an array, an element that is not an object, a level
    // id that is a number instead of text, and broken JSON.
    for (const char* bad : {"", "{}", "[1]", R"([{"levelId": 2}])", "[{]"}) {
        // Cleared in each round, so a message found below comes from this text and not from the
        // one before.
        error.clear();
        EXPECT_FALSE(game::CrossPromoPrefsList::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Adds the promotion answers to the test boot state. The list text is a plain field, so a test can
// choose it before the game scene starts.
class CrossPromoBoot : public testsupport::TestBoot {
public:
    std::string prefsText;
    std::string CrossPromoPrefsText() const override { return prefsText; }
    bool CrossPromotionEnabled() const override { return true; }
};

/// The game scene with Heralda initialized on the packaged catalogue, its images left out
/// so that nothing is fetched: every panel shows the packaged image.
class CrossPromoPanelsTest : public testsupport::GameSceneFixture {
protected:
    CrossPromoPanelsTest() {
        // The override makes the device look connected whatever the real network does, so
        // initialization does not depend on the machine.
        SystemReachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        BrenmoorGames::HeraldaModule::HeraldaUtility::SetFolders(data.path() / "StreamingAssets", data.path());
    }
    ~CrossPromoPanelsTest() override {
        SystemReachability::SetOverride(std::nullopt);
        // A destructor's body runs before the members and the base are destroyed, so the
        // singletons are reset while the data folder and the world still exist.
        testsupport::SdkSingletons::Reset();
    }

    void Start(const std::string& prefsText) {
        auto& promoBoot = world().CreateGameObject("PromoBoot").AddComponent<CrossPromoBoot>();
        // The order is copied before the fixture's boot object is destroyed. After the step below,
        // the fixture's boot reference must not be used any more.
        promoBoot.order = boot.order;
        promoBoot.prefsText = prefsText;
        world().Destroy(boot.gameObject());
        headless.Step();
        for (auto& [key, promo] : Heralda::CrossPromoData()->Promos) promo.hrImages = promo.mrImages = promo.lrImages = {};
        std::optional<BrenmoorGames::Toolkin::InitializationResult> result;
        Heralda::Inject();
        // Registered before Initialize, so the outcome cannot be missed. The callback writes to a
        // local variable, and the three steps below give it the time to run before Start returns.
        Heralda::Instance().WhenReady([&](auto r) { result = r; });
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Heralda::Instance().Initialize();
        headless.Step(3);
        ASSERT_EQ(result, BrenmoorGames::Toolkin::InitializationResult::Initialized);
        StartGame();
        // Called after StartGame, so the list is taken from the boot state with the game scene
        // already in place.
        game::CrossPromoManager::Instance().SetCrossPromotionPrefs();
    }

    /// As the level flow does after level `completed`: the shown number has moved on.
    std::vector<CrossPromoImageView*> Complete(int completed) {
        // Completing level 2 means the shown number is already 3, and the check has to look for
        // entries of the level before it.
        gm().currentLevelId = completed + 1;
        game::CrossPromoManager::Instance().CheckCrossPromotion();
        // Returns every view in the world, including those left by an earlier call, so the count
        // is not limited to this completion.
        return world().FindObjectsOfType<CrossPromoImageView>(true);
    }

    testsupport::TempDir data;
};

TEST_F(CrossPromoPanelsTest, EachEntryOfTheCompletedLevelShowsAPanel) {
    Start(R"([{"levelId": "2", "crossPromoType": "Image", "crossPromoId": "ropeRally"},
              {"levelId": "2", "crossPromoType": "Image", "crossPromoId": "noSuchGame"},
              {"levelId": "3", "crossPromoType": "Image", "crossPromoId": "tangleTown"}])");
    // No entry names level 1, so nothing is shown and the two panels counted next both come from
    // level 2. The entry for level 3 stays out.
    EXPECT_TRUE(Complete(1).empty());
    const auto panels = Complete(2);
    ASSERT_EQ(panels.size(), 2u) << "an unknown key shows a random promo";
    for (const CrossPromoImageView* view : panels) {
        ASSERT_TRUE(view->HasImage());
        EXPECT_EQ(view->rawImage->texture->width(), 256) << "the packaged fall-back";
    }
}

TEST_F(CrossPromoPanelsTest, NothingShowsOffline) {
    Start(R"([{"levelId": "2", "crossPromoType": "Image", "crossPromoId": "ropeRally"}])");
    // Switched off only after Start, because initialization has to succeed first; what is tested
    // is the check at the moment a level is completed.
    BrenmoorGames::Toolkin::InternetConnectionManager::SetNetworkReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(Complete(2).empty());
}

TEST_F(CrossPromoPanelsTest, TheGamesCardShowsTheTitleAndTapsFromItsWholeContent) {
    // The list is empty, so no level panel can appear, and the card takes its game from its own
    // PromoMap field.
    Start("[]");
    // In this notation nlohmann reads a braced list of pairs that start with text as an object and
    // other lists as arrays, so the number of braces decides the shape. The content node carries
    // the image, the button and the view together, which makes its whole area tappable.
    const nlohmann::json card = {
        {"name", "Card"}, {"layer", "UI"},
        {"components", {{{"type", "Canvas"}},
                        {{"type", "CustomCrossPromoCard"}, {"content", "Content"}, {"image", "Content"},
                         {"titleText", "Content/Title"}, {"PromoMap", "tangleTown"}}}},
        {"children", {{{"name", "Content"}, {"layer", "UI"},
                       {"components", {{{"type", "RectTransform"}, {"sizeDelta", {300, 150}}}, {{"type", "RawImage"}},
                                       {{"type", "Button"}}, {{"type", "CrossPromoImageView"}, {"rawImage", "Content"}}}},
                       {"children", {{{"name", "Title"}, {"layer", "UI"},
                                      {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}}}}};
    auto* root = world().Instantiate(card);
    ASSERT_TRUE(root);
    headless.Step();
    auto* custom = root->GetComponent<game::CustomCrossPromoCard>();
    ASSERT_TRUE(custom->content->activeSelf());
    EXPECT_EQ(custom->titleText->text, "Tangle Town");
    // With an empty opener the test reads the result from lastOpenedURL().
    engine::Application::Get().SetUrlOpener({});
    // Nothing listens there: the impression request fails at once, and the store still opens.
    testsupport::ScopedSandbox endpoints("http://127.0.0.1:9");
    ASSERT_TRUE(endpoints.accepted());
    // Fires the button's event directly, without a scripted touch, so the card's layout on screen
    // plays no part here.
    custom->content->GetComponent<engine::Button>()->onClick.Invoke();
    // The store opens only after the request has failed, which takes real time and not just
    // frames. Each round therefore steps the world and sleeps 2 ms, for at most 1000 rounds, or
    // about two seconds of sleep, and the loop ends early once the address names the game.
    for (int i = 0; i < 1000 && engine::Application::Get().lastOpenedURL().find("tangletown") == std::string::npos; ++i) {
        headless.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NE(engine::Application::Get().lastOpenedURL().find("com.brenmoorgames.tangletown"), std::string::npos);
}

}  // namespace
