#pragma once
#include <cstdint>

namespace engine {

/// The frame clock: scaled game time and real (unscaled) time, both in seconds.
class FrameClock {
public:
    /// Starts a new frame that lasted `realDelta` seconds of real time.
    void Advance(double realDelta);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    int64_t frameCount() const { return frameCount_; }

    float timeScale = 1.0f;
    /// Longest scaled step of one frame, so a stall doesn't tunnel physics or skip routines.
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace engine
