#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class World;
class WindowOverlay;

/// Runs the world in a resizable window at real time: the game's portrait screen is
/// letter-boxed into it, SDL events become input, the SDL mixer plays the audio and a
/// rumble device (when there is one) the haptics. Ends when the player closes the window,
/// the application asks to quit, or after `frames`.
struct SdlWindowRun {
    std::string title = "Wrapling";
    int width = 540;  // window coordinates
    int height = 960;
    std::optional<int64_t> frames;
    /// Called before each frame with the number the frame will have (1 for the first).
    std::function<void(int64_t frame)> beforeFrame;
    /// Drawn with Dear ImGui over the game; while it is open it takes the input. Not owned.
    WindowOverlay* overlay = nullptr;

    /// The number of frames run, or nullopt when no window could be opened.
    std::optional<int64_t> Run(World& world) const;

    /// Whether a display looks reachable ($DISPLAY or $WAYLAND_DISPLAY set).
    static bool DisplayAvailable();
};

}  // namespace engine
