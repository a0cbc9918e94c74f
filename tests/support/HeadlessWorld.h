#pragma once
// A world for tests: in-memory preferences, the packaged resources, a fixed 60 Hz step
// and scripted input.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"

namespace testsupport {

/// $WRAPLING_ASSETS (as ctest sets it), else the source tree's assets folder.
inline std::filesystem::path PackagedAssets() {
    const char* dir = std::getenv("WRAPLING_ASSETS");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(WRAPLING_TEST_ASSETS_DIR);
}

class HeadlessWorld {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit HeadlessWorld(engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory(),
                           std::filesystem::path assets = PackagedAssets())
        : prefs_(std::move(prefs)), resources_(std::move(assets)), world_({&prefs_, &resources_}) {}

    engine::World& world() { return world_; }
    engine::PlayerPrefs& prefs() { return prefs_; }
    const engine::Resources& resources() const { return resources_; }
    engine::ScriptedInput& script() { return script_; }

    /// Runs `frames` frames, feeding the scripted input before each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            script_.Feed(world_.input, static_cast<int>(world_.clock.frameCount() + 1));
            world_.Step(kStep);
        }
    }
    /// Runs as many frames as `seconds` of game time take at 60 Hz (time scale 1).
    void Advance(double seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }
    /// Presses a key in the next frame.
    void PressNext(engine::Key key) { script_.PressKey(key, static_cast<int>(world_.clock.frameCount() + 1)); }

private:
    engine::PlayerPrefs prefs_;
    engine::Resources resources_;
    engine::World world_;
    engine::ScriptedInput script_;
};

}  // namespace testsupport
