#pragma once
// The device's wall clock, UTC, as the game and the SDK read it for caps, cooldowns, load
// durations, revenue timing and stored dates. In a window it is the system clock (moved by
// SetNow when a tester asks for another time); driven by frames (headless runs) it stands
// at its start reading and moves only as the world steps, so a run replays whatever the
// speed its frames are computed at. Any thread may read it.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

class WallClock {
public:
    using duration = std::chrono::system_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::system_clock::time_point;
    static constexpr bool is_steady = false;

    static time_point now();

    /// From now on the clock reads `at` and runs on from there.
    static void SetNow(time_point at);
    /// From now on the clock moves only by FrameStepped, starting from its reading now.
    static void DriveByFrames();
    static bool drivenByFrames() { return driven_.load(); }
    /// A frame of `realSeconds` was stepped; moves a frame-driven clock. Main thread.
    static void FrameStepped(double realSeconds);
    /// The system clock again, unshifted.
    static void Reset();

private:
    static inline std::atomic<bool> driven_{false};
    static inline std::atomic<std::int64_t> shift_{0};      // from the system clock, in ticks
    // The frame-driven reading: where driving began, and the seconds stepped since (summed in
    // seconds, so frames of 1/60 s add up to whole minutes).
    static inline std::atomic<std::int64_t> drivenFrom_{0};  // ticks since the epoch
    static inline std::atomic<double> drivenSeconds_{0};
};

}  // namespace engine
