#pragma once

namespace engine {
class PlayerPrefs;
class Resources;
}  // namespace engine

namespace tools {

/// The localization service the game's boot starts, started in the world of a tool that
/// plays the game scene outside the app (levels validate, preview): the packaged
/// translation files in English, so the scene's labels find their texts. The service lives
/// in its world; its imported copies go to one scratch folder, removed when the process ends.
class ToolLanguages {
public:
    /// Starts the service in the current world, whose preferences are `prefs`.
    static void StartInCurrentWorld(engine::PlayerPrefs& prefs, const engine::Resources& resources);
};

}  // namespace tools
