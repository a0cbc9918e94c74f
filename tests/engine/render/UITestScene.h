/*
 * Gives UI tests a fixture that drives a headless world frame by frame. Build and Find create and
 * look up objects; the touch helpers script an event for the coming frame and then step, so that
 * frame has run when they return.
 */
#pragma once
// A headless world with the render component types registered, templates built from
// JSON text and taps scripted in screen pixels.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/RenderComponents.h"
#include "support/HeadlessWorld.h"

namespace rendertest {

class UITestScene : public ::testing::Test {
protected:
    UITestScene() { engine::RegisterRenderComponents(); }

    engine::World& world() { return headless.world(); }
    engine::GameObject& Build(std::string_view json) {
        std::vector<std::string> errors;
        engine::GameObject* root = world().Instantiate(nlohmann::json::parse(json), nullptr, &errors);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return *root;
    }
    engine::GameObject& Find(std::string_view path) {
        engine::GameObject* go = world().Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    // Scripted touches carry a frame number; this is the one the next Step will run.
    int NextFrame() { return static_cast<int>(world().clock.frameCount() + 1); }
    void Down(engine::Vec2 p, int finger = 0) {
        headless.script().TouchDown(NextFrame(), finger, p);
        headless.Step();
    }
    void Up(engine::Vec2 p, int finger = 0) {
        headless.script().TouchUp(NextFrame(), finger, p);
        headless.Step();
    }
    // Press and release fall in two consecutive frames.
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
    }

    testsupport::HeadlessWorld headless;
};

}  // namespace rendertest
