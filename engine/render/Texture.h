#pragma once
// Pixels made at run time (a downloaded image, a video frame) for RawImage to show. The
// backend uploads them and uploads again whenever `version` changes. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture {
public:
    /// `rgba` holds width * height * 4 bytes, rows top first.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    /// Unique for the run, so a new texture at a freed one's address reads as new.
    std::uint64_t id() const { return id_; }
    /// Changes with every Replace.
    std::uint64_t version() const { return version_; }
    /// Takes new pixels, of a new size maybe (the next video frame).
    void Replace(int width, int height, std::vector<std::uint8_t> rgba);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t version_ = 0;
    std::uint64_t id_;
};

}  // namespace engine
