#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace tools {

/// An RGBA picture the level preview draws on: a frame of the game, the solver's route
/// over it, and the contact sheet the frames are tiled into. Rows from the top; points
/// are pixels with the origin at the bottom left, as on the game's screen.
class PreviewImage {
public:
    PreviewImage(int width, int height, engine::Color fill);
    PreviewImage(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    /// A line through `points` of `radius` pixels, blended in at the colour's alpha.
    void Polyline(std::span<const engine::Vec2> points, float radius, engine::Color color);
    void Disc(engine::Vec2 center, float radius, engine::Color color);
    /// Every `factor` x `factor` block averaged into one pixel.
    PreviewImage Shrunk(int factor) const;
    /// Copies `other` with its top-left corner at column `left`, row `top`.
    void Paste(const PreviewImage& other, int left, int top);

private:
    void Blend(int x, int row, engine::Color color);

    int width_, height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace tools
