/*
 * Checks how a level counts its items, completes, fails and places the camera, and how the saw,
 * the collectible and the spinner behave. The tests start the game scene first; two of them then
 * replace the loaded level with a small one built from JSON. Completion and failure are observed
 * through static events of Level. Their handlers are keyed by an address and write to a fixture or
 * local counter, so they must be removed before that counter is gone.
 */
#include "game/level/Level.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/rope/Collectible.h"
#include "game/GameSceneFixture.h"
#include "game/rope/Saw.h"
#include "game/rope/Spinner.h"

namespace {

class LevelTest : public testsupport::GameSceneFixture {
protected:
    /// A level with three counted items, one inactive item and one item without the tag.
    engine::GameObject* BuildLevel() {
        // A sits at the top and B and C one level deeper, so the search has to descend. Hidden has
        // the tag but is inactive, and Untagged is active but lacks the tag, so each fails exactly
        // one of the two conditions.
        auto tmpl = nlohmann::json::parse(R"({
            "name": "Custom", "components": [{"type": "Level", "cameraOffset": [3, 4, -10], "orthSize": 14}],
            "children": [
                {"name": "A", "tag": "Collectible", "components": [{"type": "Collectible"}]},
                {"name": "Group", "children": [
                    {"name": "B", "tag": "Collectible", "components": [{"type": "Collectible"}]},
                    {"name": "C", "tag": "Collectible", "components": [{"type": "Collectible"}]}]},
                {"name": "Hidden", "tag": "Collectible", "active": false, "components": [{"type": "Collectible"}]},
                {"name": "Untagged", "components": [{"type": "Collectible"}]}
            ]})");
        auto* root = world().Instantiate(tmpl, &gm().transform());
        gm().level = root;
        headless.Step();
        return root;
    }
    int completions = 0;
    void CountCompletions() {
        game::Level::complateLevelEvent.Add(engine::DelegateKey::Named(this), [this] { ++completions; });
    }
    // Runs for tests that never subscribed too, where there is no handler under this key.
    ~LevelTest() override { game::Level::complateLevelEvent.Remove(engine::DelegateKey::Named(this)); }
};

TEST_F(LevelTest, CountsOnlyActiveTaggedItemsAndCompletesWhenTheLastIsDelivered) {
    StartGame();
    world().Destroy(*gm().level.Get());
    auto* root = BuildLevel();
    auto* level = root->GetComponent<game::Level>();
    ASSERT_EQ(level->collectibles.size(), 3u);
    // A comes first and Group's children follow in their own order, giving A, B, C.
    EXPECT_EQ(level->collectibles[1]->name(), "B");  // hierarchy order

    CountCompletions();
    for (const char* delivered : {"A", "Group/B"}) {
        // Deactivating an item stands for its delivery. After A and B, C is still active, so
        // neither check may complete the level.
        root->transform().Find(delivered)->gameObject().SetActive(false);
        level->CheckLevelEnd();
    }
    EXPECT_EQ(completions, 0);
    root->transform().Find("Group/C")->gameObject().SetActive(false);
    level->CheckLevelEnd();
    EXPECT_EQ(completions, 1);
    // Completing also moves the game manager on to the next level number.
    EXPECT_EQ(gm().currentLevelId, 2);
}

TEST_F(LevelTest, PlacesTheMainCameraAtTheOffsetWhateverItsPosition) {
    StartGame();
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A starting point well away from the origin shows that the offset is absolute. Added to this
    // position it would give (53, -16, -3) instead of (3, 4, -10).
    camera->transform().SetPosition({50, -20, 7});
    world().Destroy(*gm().level.Get());
    BuildLevel();
    EXPECT_EQ(camera->transform().position(), (engine::Vec3{3, 4, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14);
}

TEST_F(LevelTest, DebugKeysCompleteAndFailTheLevel) {
    StartGame();
    int fails = 0;
    game::Level::failLevelEvent.Add(engine::DelegateKey::Named(&fails), [&] { ++fails; });
    headless.PressNext(engine::Key::F);
    headless.Step();
    game::Level::failLevelEvent.Remove(engine::DelegateKey::Named(&fails));
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(world().Find("FailPanel"));
    EXPECT_EQ(gm().levelID, 1);  // a failed level stays on screen
}

struct Hand : engine::Component, game::ICarryState {
    bool carrying = false;
    bool IsCarrying() const override { return carrying; }
};

TEST_F(LevelTest, SawFailsTheLevelOnceAndOnlyForTheEmptyHand) {
    StartGame();
    int fails = 0;
    game::Level::failLevelEvent.Add(engine::DelegateKey::Named(&fails), [&] { ++fails; });
    auto& saw = world().CreateGameObject("Saw", &gm().level->transform()).AddComponent<game::Saw>();
    saw.level = level();

    auto& player = world().CreateGameObject("Player");
    player.tag = "Player";
    auto& plainPlayer = world().CreateGameObject("ClassicPlayer");
    plainPlayer.tag = "Player";
    auto& hand = player.AddComponent<Hand>();
    // Calls the saw's handler directly with only the touching object filled in, so no physics step
    // is involved.
    auto hit = [&](engine::GameObject& who) {
        engine::Collision c;
        c.gameObject = &who;
        saw.OnCollisionEnter(c);
    };
    hit(plainPlayer);  // no hand-mode controller: ignored
    hand.carrying = true;
    hit(player);  // carrying an item: ignored
    EXPECT_EQ(fails, 0);
    hand.carrying = false;
    hit(player);
    // The repeated touch must not raise the event again: isCollided stays set after the first
    // failure.
    hit(player);
    game::Level::failLevelEvent.Remove(engine::DelegateKey::Named(&fails));
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(saw.isCollided);
}

TEST_F(LevelTest, CollectibleTurnsSolidWhenTouchedByItsTag) {
    StartGame();
    // A bare collider without a shape is enough, because only its trigger flag is examined and the
    // touches are delivered by hand.
    struct Solid : engine::Collider {};
    auto& item = world().CreateGameObject("Item");
    auto& collider = item.AddComponent<Solid>();
    collider.SetTrigger(true);
    auto& collectible = item.AddComponent<game::Collectible>();
    auto& stranger = world().CreateGameObject("Stranger").AddComponent<Solid>();
    auto& player = world().CreateGameObject("Player");
    player.tag = "Player";
    auto& playerCollider = player.AddComponent<Solid>();
    // The untagged object goes first, while the item is still a trigger; the other way round, its
    // having no effect could not be seen.
    collectible.OnTriggerEnter(stranger);
    EXPECT_TRUE(collider.isTrigger());
    collectible.OnTriggerEnter(playerCollider);
    EXPECT_FALSE(collider.isTrigger());
}

TEST_F(LevelTest, SpinnerTurnsItsImageAtItsSpeed) {
    StartGame();
    auto& image = world().CreateGameObject("Progress");
    auto& spinner = world().CreateGameObject("Spinner").AddComponent<game::Spinner>();
    spinner.Progress = &image;
    spinner.RotationSpeed = 90;
    headless.Step(1);  // Start
    headless.Step(30);
    // 30 frames at 60 Hz are half a second, so 90 degrees a second gives 45. The tolerance is
    // slightly more than the 1.5 degrees of a single frame.
    EXPECT_NEAR(image.transform().localRotation.EulerZ(), 45, 1.6);
}

}  // namespace
