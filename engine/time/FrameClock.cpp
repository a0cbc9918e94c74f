/*
 * Splits a frame's real duration into untouched real time and capped, scaled game time; negative
 * durations and negative scales count as zero.
 */
#include "engine/time/FrameClock.h"

#include <algorithm>

namespace engine {

void FrameClock::Advance(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    deltaTime_ = std::min(static_cast<float>(realDelta), maximumDeltaTime) * std::max(0.0f, timeScale);
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
