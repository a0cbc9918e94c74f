/*
 * Turns sprite names into resource files and reads a PNG's size from its first 24 bytes, without
 * decoding any pixels.
 */
#include "engine/render/Sprites.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/io/Resources.h"

namespace engine {

std::optional<std::filesystem::path> Sprites::Locate(const Resources& resources, std::string_view sprite) {
    if (sprite.empty()) return std::nullopt;
    return resources.Locate("Sprites/" + std::string(sprite) + ".png");
}

std::optional<Vec2> Sprites::PixelSize(const Resources& resources, std::string_view sprite) {
    auto file = Locate(resources, sprite);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    // A PNG opens with eight signature bytes, a four-byte chunk length and the IHDR tag at offset
    // 12; width and height follow at 16 and 20.
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG integers are big-endian: bytes 0, 0, 1, 0 give 256.
    auto big = [&](std::size_t at) {
        return static_cast<float>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
                                  (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]});
    };
    return Vec2{big(16), big(20)};
}

}  // namespace engine
