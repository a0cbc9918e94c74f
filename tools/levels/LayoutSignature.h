#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace tools {

/// What makes a level's layout: its solid shapes, items and saws, each rounded to half a
/// body radius, the same for a layout and its mirror image. Two templates with one
/// signature look alike to a player even when their files differ.
class LayoutSignature {
public:
    /// The signature of the level under `level` (instantiated, not yet played).
    static std::string Of(const engine::GameObject& level);
};

}  // namespace tools
