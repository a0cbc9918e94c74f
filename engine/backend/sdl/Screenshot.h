#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class World;

/// A frame drawn off-screen by the window's renderer into memory (an SDL software
/// renderer on a surface): no display is needed, so headless runs and tests can look at
/// what a player would see.
class Screenshot {
public:
    /// The world's current frame at `width` x `height` pixels, which must be the screen the
    /// world lays out for (its input's screen size, or the reference resolution when that
    /// is unset). Nullopt when SDL cannot draw.
    static std::optional<Screenshot> Capture(const World& world, int width, int height);

    /// An image made elsewhere (tools that compose frames): RGBA bytes, rows from the top.
    static Screenshot FromPixels(int width, int height, std::vector<uint8_t> rgba) {
        return Screenshot(width, height, std::move(rgba));
    }

    int width() const { return width_; }
    /// RGBA bytes, rows from the top.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    int height() const { return height_; }
    /// The colour at a screen point (pixels, origin at the bottom left).
    Color Pixel(int x, int y) const;
    bool SavePng(const std::filesystem::path& file) const;

private:
    Screenshot(int width, int height, std::vector<uint8_t> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;  // rows from the top
};

}  // namespace engine
