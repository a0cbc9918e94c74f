/*
 * Stores size-checked RGBA pixels with an id fixed at construction and a version that moves with
 * each replacement.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
void Check(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening before multiplying keeps large sizes from overflowing int; a 2 by 3 texture needs
    // 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("texture pixels do not match its size");
}
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(NextId()) {
    Check(width_, height_, rgba_);
}

void Texture::Replace(int width, int height, std::vector<std::uint8_t> rgba) {
    // Checked before any field changes, so a mismatch throws and leaves the old pixels in place.
    Check(width, height, rgba);
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
}

}  // namespace engine
