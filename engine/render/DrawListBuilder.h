#pragma once
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"

namespace engine {

class Resources;
class World;

/// Turns the loaded scenes into a DrawList: the background, then the world's drawables
/// through the main camera by sorting order, then the UI's by canvas order, each in
/// hierarchy order. Only the enabled drawables are visited; each adds its own look. Keeps
/// what it learnt of the packaged sprites between frames. Main thread.
class DrawListBuilder {
public:
    explicit DrawListBuilder(const Resources& resources) : art_(resources) {}

    /// `screen` must be the size the world's input and UI lay out for.
    DrawList Build(const World& world, Vec2 screen);

private:
    DrawContext::ArtCache art_;
};

}  // namespace engine
