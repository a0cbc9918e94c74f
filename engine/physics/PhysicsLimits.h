#pragma once
// Box2D asserts (and so aborts the program) on non-finite values, and loses its contact
// tolerances far from the origin, so every value handed to it is checked against these
// limits first; a body or collider outside them is reported and left out of the simulation.
#include <cmath>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PhysicsLimits {
    /// |x| and |y| of any position or shape point, in world units: beyond it a float's step
    /// (about 0.001) nears Box2D's contact slop of 0.005.
    static constexpr float kMaxCoordinate = 1e4f;
    /// Largest box side, circle radius or segment a shape may have.
    static constexpr float kMaxExtent = 1e4f;
    /// Mass of a dynamic body; kinematic bodies are simulated as this heavy.
    static constexpr float kMaxMass = 1e6f;
    /// Magnitude of a gravity scale, drag, friction or bounciness.
    static constexpr float kMaxFactor = 1e3f;

    static bool Coordinate(float v) { return std::isfinite(v) && std::abs(v) <= kMaxCoordinate; }
    static bool Point(Vec2 p) { return Coordinate(p.x) && Coordinate(p.y); }
    static bool Factor(float v) { return std::isfinite(v) && std::abs(v) <= kMaxFactor; }

    /// A value as messages show it ("1e+20", "0.5").
    static std::string Text(float v);
    /// "Level3/Walls/Left: <why>, left out of the simulation" on the platform log.
    static void Report(const GameObject& object, const std::string& why);
};

}  // namespace engine
