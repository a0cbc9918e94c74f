#pragma once

namespace engine {

/// Points in a frame where engine systems and frame hooks run.
enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

/// An engine system owned by one world (the physics simulation, the tweens…): made once
/// per world on first use, run at its phase of every frame, destroyed after the world's
/// objects so no component outlives the system it registered with.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual FramePhase phase() const = 0;
    /// One frame's work, on the main thread.
    virtual void Run() = 0;
};

}  // namespace engine
