#pragma once

namespace engine {

/// How a tween's progress maps to its value between start (0) and end (1).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack };

/// `t` in 0…1; OutBack overshoots past 1 before settling.
float Evaluate(Ease ease, float t);

}  // namespace engine
