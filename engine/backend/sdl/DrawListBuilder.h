#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/sdl/DrawList.h"
#include "engine/render/VectorSprite.h"

namespace engine {

class GameObject;
class Resources;
class World;

/// Turns the loaded scenes into a DrawList: the world through the main camera (shapes,
/// sprites, world-space images, polylines, bones), then the UI in its draw order
/// (images, texts, input fields, confetti, the joystick). Keeps what it learnt of the
/// packaged sprites between frames. Main thread.
class DrawListBuilder {
public:
    explicit DrawListBuilder(const Resources& resources) : resources_(resources) {}

    /// `screen` must be the size the world's input and UI lay out for.
    DrawList Build(const World& world, Vec2 screen);

private:
    struct SpriteArt {
        std::optional<std::filesystem::path> png;
        std::optional<Vec2> pngSize;
        std::optional<VectorSprite> vector;
    };
    const SpriteArt& Art(std::string_view sprite);

    void AddWorld(const World& world, DrawList& list);
    void AddUI(const World& world, DrawList& list);
    void AddBackground(DrawList& list);

    const Resources& resources_;
    std::map<std::string, SpriteArt, std::less<>> art_;
};

}  // namespace engine
