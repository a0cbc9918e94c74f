#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Resources;

/// Sprites are PNG files of the packaged resources under Sprites/: "UI/Panel" is
/// Sprites/UI/Panel.png.
class Sprites {
public:
    static std::optional<std::filesystem::path> Locate(const Resources& resources, std::string_view sprite);
    /// Width and height from the PNG header; nullopt when missing or not a PNG.
    static std::optional<Vec2> PixelSize(const Resources& resources, std::string_view sprite);
};

}  // namespace engine
