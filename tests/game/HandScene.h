#pragma once
// A hand-mode level on the real game scene: the packaged hand rig (Prefabs/Hand.json, or
// the stickman doctor's) with the rope's fields patched as a level template would set
// them, the level's own extra nodes, and helpers that steer the hand through the joystick.
#include <string>

#include "engine/input/Joystick.h"
#include "engine/render/LineRenderer.h"
#include "game/GameSceneFixture.h"
#include "game/player/PlayerMovementControllerForDorOziz.h"
#include "game/rope/RopeForDorOziz.h"

namespace testsupport {

class HandScene : public GameSceneFixture {
protected:
    struct Options {
        /// Extra nodes of the level, as a JSON array.
        std::string children = "[]";
        /// Fields merged into the rope's component, as a JSON object.
        std::string rope = "{}";
        std::string rig = "Prefabs/Hand";
        bool mirrored = false;
        engine::Vec3 handAt{};
    };

    void BuildLevel(const Options& options) {
        StartGame();
        world().Destroy(*gm().level.Get());
        auto rig = nlohmann::json::parse(*headless.resources().LoadText(options.rig));
        auto children = nlohmann::json::parse(options.children);
        const auto ropeFields = nlohmann::json::parse(options.rope);
        for (auto& node : rig["children"]) {
            if (node["name"] == "Hand") {
                node["position"] = {options.handAt.x, options.handAt.y, options.handAt.z};
                if (options.mirrored) node["scale"] = {-1, 1, 1};
            }
            if (node.contains("components"))
                for (auto& c : node["components"])
                    if (c["type"] == "RopeForDorOziz") c.update(ropeFields);
            children.push_back(node);
        }
        nlohmann::json level = {{"name", "Custom"}, {"components", {{{"type", "Level"}}}}, {"children", children}};
        std::vector<std::string> errors;
        root = world().Instantiate(level, &gm().transform(), &errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        gm().level = root;
        headless.Step();
    }

    engine::GameObject& hand() { return Child("Hand"); }
    game::PlayerMovementControllerForDorOziz& controller() {
        return *hand().GetComponent<game::PlayerMovementControllerForDorOziz>();
    }
    game::RopeForDorOziz& rope() { return *Child("Rope").GetComponent<game::RopeForDorOziz>(); }
    engine::LineRenderer& line() { return *rope().rope.Get(); }
    engine::Joystick& joystick() { return *controller().joystick.Get(); }
    engine::GameObject& Child(const char* path) { return root->transform().Find(path)->gameObject(); }
    engine::Vec3 velocity() { return hand().GetComponent<engine::Rigidbody>()->velocity(); }

    int NextFrame() { return static_cast<int>(world().clock.frameCount() + 1); }
    void FingerDown() {
        headless.script().TouchDown(NextFrame(), 0, joystick().ScreenCenter());
        headless.Step();
    }
    /// Moves the finger every frame so the stick points along `direction` at full
    /// deflection, for `frames` frames; `each` runs after every frame and may stop the
    /// drive by returning false.
    template <class F>
    void Drive(engine::Vec2 direction, int frames, F each) {
        const engine::Vec2 unit = direction.Normalized();
        for (int i = 0; i < frames; ++i) {
            // Past the rim, wobbling in length only, so each frame is a move at full deflection.
            const float reach = joystick().ScreenRadius() * (1.5f + 0.1f * static_cast<float>(i % 2));
            headless.script().TouchMove(NextFrame(), 0, joystick().ScreenCenter() + unit * reach);
            headless.Step();
            if (!each()) return;
        }
    }
    void Drive(engine::Vec2 direction, int frames) {
        Drive(direction, frames, [] { return true; });
    }
    void FingerUp() {
        headless.script().TouchUp(NextFrame(), 0, joystick().ScreenCenter());
        headless.Step();
    }
    /// Steps until the hand is home again after a grab; returns false if it never arrives.
    bool WaitUntilHome(int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            headless.Step();
            if (rope().playerAnim) return true;
        }
        return false;
    }

    engine::GameObject* root = nullptr;
};

}  // namespace testsupport
