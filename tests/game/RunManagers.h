/*
 * Assembles a headless world in a fixed order: component types, managers, boot state, game scene,
 * then two frames so that everything has started. Tests reach the managers and their audio sources
 * through the accessors, and the preferences through headless.
 */
#pragma once
// The run-wide audio and haptics managers as the loading scene builds them, on a headless
// world whose preferences the test chooses (in memory, or a file to survive a restart),
// optionally with the game scene on top.
#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "game/GameComponents.h"
#include "game/GameSceneFixture.h"
#include "game/feel/HapticManager.h"
#include "game/feel/SoundManager.h"
#include "support/HeadlessWorld.h"

namespace testsupport {

// The two source fields are paths that start at the root object's name, so renaming SoundManager
// or its children means changing them too.
inline const char* kRunManagersScene = R"([
  {
    "name": "SoundManager",
    "components": [{ "type": "SoundManager", "musicSource": "SoundManager/Music", "soundSource": "SoundManager/Effects",
                     "gameMusic": "Audio/GameMusic", "winSound": "Audio/Win", "failSound": "Audio/Fail",
                     "wrapSound": "Audio/Wrap", "snapBackSound": "Audio/SnapBack" }],
    "children": [
      { "name": "Music", "components": [{ "type": "AudioSource" }] },
      { "name": "Effects", "components": [{ "type": "AudioSource" }] }
    ]
  },
  { "name": "HapticManager", "components": [{ "type": "HapticManager" }] }
])";

class RunManagers {
public:
    // GameSceneOnly leaves the managers out, for tests of what happens before one has stored its
    // settings.
    enum class Scenes { ManagersOnly, WithGameScene, GameSceneOnly };

    // The preferences move into the world before any manager exists, so values stored beforehand
    // are what the managers find when they start.
    explicit RunManagers(engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory(),
                         Scenes scenes = Scenes::ManagersOnly)
        : headless(std::move(prefs)) {
        // The scenes name their components by type, so the types must be registered before
        // anything is instantiated.
        game::RegisterGameComponents();
        auto& world = headless.world();
        if (scenes != Scenes::GameSceneOnly) world.Instantiate(nlohmann::json::parse(kRunManagersScene));
        if (scenes != Scenes::ManagersOnly) {
            // Two templates are enough here, and the boot state must exist before the scene that
            // takes its level order from it.
            world.CreateGameObject("Boot").AddComponent<TestBoot>().SetOrder({"Level1", "Level2"});
            world.Instantiate(nlohmann::json::parse(*headless.resources().LoadText("Scenes/Game")));
        }
        headless.Step(2);
    }
    game::SoundManager& sound() { return game::SoundManager::Instance(); }
    game::HapticManager& haptics() { return game::HapticManager::Instance(); }
    engine::AudioSource& music() { return *sound().musicSource.Get(); }
    engine::AudioSource& effects() { return *sound().soundSource.Get(); }

    HeadlessWorld headless;
};

}  // namespace testsupport
