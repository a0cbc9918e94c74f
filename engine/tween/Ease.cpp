/*
 * Maps tween progress to eased progress by closed formulas that run from 0 to 1, up to rounding;
 * an unhandled value falls back to linear.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
    constexpr float kBack = 1.70158f;  // the customary overshoot, about 10%
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutSine: return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
        case Ease::OutBack: {
            float u = t - 1;
            // At t = 0.5, u is -0.5 and the result is 1 + 0.25 * 0.35079, about 1.088.
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
    }
    return t;
}

}  // namespace engine
