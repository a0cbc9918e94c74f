#pragma once
#include <optional>

#include "engine/input/Key.h"

namespace engine {

/// A tool drawn with Dear ImGui over the game in the window (the testers' debug panel).
/// The window owns the ImGui context: it feeds the overlay's events to it and renders it
/// after the game's frame. No SDL or ImGui types here, so the SDK can implement it. Main thread.
class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;

    /// The ImGui context is current (called once it exists, and before it goes away).
    virtual void OnContextCreated() = 0;
    virtual void OnContextDestroyed() = 0;
    /// While open the overlay is drawn and takes the pointer and the keys; the game gets none.
    virtual bool IsOpen() const = 0;
    /// A key that still reaches the game while open, so the game can close the overlay again.
    virtual std::optional<Key> PassThroughKey() const { return std::nullopt; }
    /// This frame's ImGui calls, between the window's NewFrame and Render.
    virtual void Build() = 0;
};

}  // namespace engine
