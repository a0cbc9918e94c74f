/*
 * Draws on and resamples a buffer of four bytes per pixel, stored row by row from the top. Points
 * arrive with y pointing up, so Disc and Polyline turn y into a row with height_ - 1 - y, while
 * Blend and Paste work in rows directly. Disc and Polyline both paint through Blend, which mixes
 * one pixel; Shrunk and Paste move whole bytes without mixing in a colour.
 */
#include "tools/levels/PreviewImage.h"

#include <algorithm>
#include <cmath>

namespace tools {

using engine::Color;
using engine::Vec2;

namespace {
// Out-of-range values are clamped first. The added half makes the truncating cast round to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

PreviewImage::PreviewImage(int width, int height, Color fill)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = Byte(fill.r);
        rgba_[i + 1] = Byte(fill.g);
        rgba_[i + 2] = Byte(fill.b);
        rgba_[i + 3] = Byte(fill.a);
    }
}

PreviewImage::PreviewImage(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Forces the buffer to the size the index arithmetic counts on: a short one is filled up with
    // zeros and a long one cut.
    rgba_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

void PreviewImage::Blend(int x, int row, Color color) {
    // Pixels off the picture are dropped here, so Disc can run over the edges without checks of
    // its own.
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return;
    uint8_t* p = rgba_.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    const float a = color.a;
    // The old byte weighs 1 - a and the new colour a: 255 under black at alpha 0.25 gives 0.75,
    // stored as 191.
    p[0] = Byte(p[0] / 255.0f * (1 - a) + color.r * a);
    p[1] = Byte(p[1] / 255.0f * (1 - a) + color.g * a);
    p[2] = Byte(p[2] / 255.0f * (1 - a) + color.b * a);
    // The result is opaque whatever the pixel's alpha was before.
    p[3] = 255;
}

void PreviewImage::Disc(Vec2 center, float radius, Color color) {
    // The box is rounded outward so no rim pixel is missed; the distance test then cuts the circle
    // out of it. Each pixel comes up once, so a translucent disc is even.
    const int x0 = static_cast<int>(std::floor(center.x - radius)), x1 = static_cast<int>(std::ceil(center.x + radius));
    const int y0 = static_cast<int>(std::floor(center.y - radius)), y1 = static_cast<int>(std::ceil(center.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((Vec2{static_cast<float>(x), static_cast<float>(y)} - center).Length() <= radius)
                Blend(x, height_ - 1 - y, color);
}

void PreviewImage::Polyline(std::span<const Vec2> points, float radius, Color color) {
    if (points.empty()) return;
    // Each pixel once, however many segments cover it, so a translucent line stays even.
    std::vector<bool> covered(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Unlike Disc, this clamps its box to the picture, because `covered` is indexed without a
    // check. A stamp wholly outside gets a start beyond its end, and the loops do nothing.
    auto mark = [&](Vec2 c) {
        const int x0 = std::max(0, static_cast<int>(c.x - radius)), x1 = std::min(width_ - 1, static_cast<int>(c.x + radius));
        const int y0 = std::max(0, static_cast<int>(c.y - radius)), y1 = std::min(height_ - 1, static_cast<int>(c.y + radius));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if ((Vec2{static_cast<float>(x), static_cast<float>(y)} - c).Length() <= radius)
                    covered[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)] = true;
    };
    // Marked on its own so that a single point still shows as a dot, and so each segment below
    // need only add what follows its start.
    mark(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // Stamps sit about half a radius apart: at radius 9 a segment of 45 pixels takes 45 / 4.5
        // = 10 steps. The floor of one step marks the end of very short segments and avoids
        // dividing by zero.
        const int steps = std::max(1, static_cast<int>((b - a).Length() / std::max(1.0f, radius * 0.5f)));
        for (int s = 1; s <= steps; ++s) mark(a + (b - a) * (static_cast<float>(s) / steps));
    }
    // `covered` is already stored by row from the top, so y is not turned over again.
    for (int row = 0; row < height_; ++row)
        for (int x = 0; x < width_; ++x)
            if (covered[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)])
                Blend(x, row, color);
}

// `factor` must be at least 1. Pixels beyond the last full block are dropped: 1083 wide at factor
// 8 gives 135 columns and leaves out 3.
PreviewImage PreviewImage::Shrunk(int factor) const {
    const int w = width_ / factor, h = height_ / factor;
    std::vector<uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += rgba_[(static_cast<std::size_t>(row * factor + dy) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x * factor + dx)) * 4 + static_cast<std::size_t>(c)];
                out[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(c)] = static_cast<uint8_t>(sum / (factor * factor));
            }
    return PreviewImage(w, h, std::move(out));
}

// Overwrites, alpha included, instead of blending. Rows and columns that fall outside this picture
// are skipped, so `left` and `top` may be negative.
void PreviewImage::Paste(const PreviewImage& other, int left, int top) {
    for (int row = 0; row < other.height_; ++row) {
        const int to = top + row;
        if (to < 0 || to >= height_) continue;
        for (int x = 0; x < other.width_; ++x) {
            const int at = left + x;
            if (at < 0 || at >= width_) continue;
            std::copy_n(other.rgba_.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(other.width_) +
                                              static_cast<std::size_t>(x)) * 4,
                        4, rgba_.data() + (static_cast<std::size_t>(to) * static_cast<std::size_t>(width_) +
                                           static_cast<std::size_t>(at)) * 4);
        }
    }
}

}  // namespace tools
