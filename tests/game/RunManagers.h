#pragma once
// The run-wide audio and haptics managers as the loading scene builds them, on a headless
// world whose preferences the test chooses (in memory, or a file to survive a restart).
#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/SoundManager.h"
#include "support/HeadlessWorld.h"

namespace testsupport {

inline const char* kRunManagersScene = R"([
  {
    "name": "SoundManager",
    "components": [{ "type": "SoundManager", "musicSource": "SoundManager/Music", "soundSource": "SoundManager/Effects",
                     "gameMusic": "Audio/GameMusic", "winSound": "Audio/Win", "failSound": "Audio/Fail" }],
    "children": [
      { "name": "Music", "components": [{ "type": "AudioSource" }] },
      { "name": "Effects", "components": [{ "type": "AudioSource" }] }
    ]
  }
])";

/// A world with the managers started (their Start has run).
class RunManagers {
public:
    explicit RunManagers(engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory()) : headless(std::move(prefs)) {
        game::RegisterGameComponents();
        headless.world().Instantiate(nlohmann::json::parse(kRunManagersScene));
        headless.Step();
    }
    game::SoundManager& sound() { return game::SoundManager::Instance(); }
    engine::AudioSource& music() { return *sound().musicSource.Get(); }
    engine::AudioSource& effects() { return *sound().soundSource.Get(); }

    HeadlessWorld headless;
};

}  // namespace testsupport
