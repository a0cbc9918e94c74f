/*
 * Pushes the hand against a saw and counts level failures: contact fails the level once, unless
 * the hand is carrying an item. The counter stays subscribed for as long as it lives, and
 * isCollided records a contact that counted.
 */
#include "game/rope/Saw.h"

#include <gtest/gtest.h>

#include "game/HandScene.h"

namespace {

constexpr const char* kSaw = R"({"name": "Saw", "layer": "Obstacle", "position": [2.5, 0, 0],
    "components": [{"type": "CircleCollider", "radius": 0.6}, {"type": "Saw", "level": ""}]})";

struct FailCounter {
    int failures = 0;
    FailCounter() { game::Level::failLevelEvent.Add(engine::DelegateKey::Named(this), [this] { ++failures; }); }
    ~FailCounter() { game::Level::failLevelEvent.Remove(engine::DelegateKey::Named(this)); }
};

class SawTest : public testsupport::HandScene {
protected:
    FailCounter counter;
    game::Saw& saw() { return *Child("Saw").GetComponent<game::Saw>(); }
    /// Up against the saw and back off again.
    void Bump() {
        FingerDown();
        Drive({1, 0}, 40);
        // Backing off ends the contact, so that the next bump begins a new one.
        Drive({-1, 0}, 30);
        FingerUp();
    }
};

TEST_F(SawTest, FailsTheLevelOnceAndNeverWhileTheHandCarriesAnItem) {
    BuildLevel({.children = std::string("[") + kSaw + "]"});
    // The ignored contact comes first, to show that it does not use up the saw's single failure.
    controller().collected = true;
    Bump();
    EXPECT_EQ(counter.failures, 0);
    EXPECT_FALSE(saw().isCollided);

    controller().collected = false;
    Bump();
    EXPECT_EQ(counter.failures, 1);
    EXPECT_TRUE(saw().isCollided);
    Bump();
    EXPECT_EQ(counter.failures, 1) << "a saw fails a level at most once";
}

}  // namespace
