#pragma once
// A classic level on the real game scene: the packaged creature at (0, -5), the level's own
// obstacles and items, and helpers that steer the creature through the on-screen joystick
// the way a finger does.
#include <string>

#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/GameSceneFixture.h"
#include "game/player/PlayerMovementController.h"
#include "game/rope/Rope.h"

namespace testsupport {

class CreatureScene : public GameSceneFixture {
protected:
    /// `children` and `level` are JSON fragments: extra nodes of the level and extra fields
    /// of its Level component.
    void BuildLevel(const std::string& children, const std::string& level = "") {
        StartGame();
        world().Destroy(*gm().level.Get());
        std::string text = R"({"name": "Custom", "components": [{"type": "Level")" + level + R"(}],
            "children": [{"name": "Player", "instance": "Prefabs/Player", "position": [0, -5, 0]})" + children + "]}";
        std::vector<std::string> errors;
        root = world().Instantiate(nlohmann::json::parse(text), &gm().transform(), &errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        gm().level = root;
        headless.Step();
    }
    /// Plays the packaged template `id` as the game loads it; its creature is laid out flat.
    void PlayPackaged(const std::string& id) {
        boot.SetOrder({id});
        StartGame();
        root = gm().level.Get();
        bodyPath = "Player";
        ropePath = "Rope";
    }

    engine::GameObject& body() { return root->transform().Find(bodyPath)->gameObject(); }
    game::PlayerMovementController& controller() { return *body().GetComponent<game::PlayerMovementController>(); }
    game::Rope& rope() { return *root->transform().Find(ropePath)->gameObject().GetComponent<game::Rope>(); }
    engine::LineRenderer& line() { return *rope().rope.Get(); }
    engine::Joystick& joystick() { return *controller().joystick.Get(); }
    engine::GameObject& Child(const char* path) { return root->transform().Find(path)->gameObject(); }

    int NextFrame() { return static_cast<int>(world().clock.frameCount() + 1); }
    void FingerDown(int finger = 0) {
        headless.script().TouchDown(NextFrame(), finger, joystick().ScreenCenter());
        headless.Step();
    }
    /// Moves the finger every frame so the stick points along `direction` at full deflection.
    void Drive(engine::Vec2 direction, int frames, int finger = 0) {
        const engine::Vec2 unit = direction.Normalized();
        for (int i = 0; i < frames; ++i) {
            // Past the rim, wobbling in length only, so each frame is a move at full deflection.
            float reach = joystick().ScreenRadius() * (1.5f + 0.1f * static_cast<float>(i % 2));
            headless.script().TouchMove(NextFrame(), finger, joystick().ScreenCenter() + unit * reach);
            headless.Step();
        }
    }
    void FingerUp(int finger = 0) {
        headless.script().TouchUp(NextFrame(), finger, joystick().ScreenCenter());
        headless.Step();
    }

    engine::GameObject* root = nullptr;
    std::string bodyPath = "Player/Body";
    std::string ropePath = "Player/Rope";
};

inline void ExpectColor(engine::Color actual, engine::Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

}  // namespace testsupport
