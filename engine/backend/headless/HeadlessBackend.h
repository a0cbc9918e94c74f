#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class World;

/// Runs the world without a window at a fixed step: every frame lasts exactly
/// 1/framesPerSecond of game and real time, so a run replays identically. While a web
/// request is in flight the next frame waits for it in wall time (up to its time-out).
struct HeadlessRun {
    double framesPerSecond = 60;
    std::optional<int64_t> frames;  // stop after this many frames; otherwise until quit
    /// Called before each frame with the number the frame will have (1 for the first).
    std::function<void(int64_t frame)> beforeFrame;

    /// Returns the number of frames run.
    int64_t Run(World& world) const;
};

}  // namespace engine
