#pragma once
// Decodes image bytes (PNG, JPEG) into a Texture with SDL_image, refusing images beyond a pixel count
// before their pixels are allocated where the format says its size up front.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class ImageDecoder {
public:
    /// nullptr with `error` set when the bytes are not an image or exceed `maxPixels`.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::size_t maxPixels, std::string& error);
    /// Reads and decodes a file of at most `maxBytes`.
    static std::shared_ptr<Texture> Load(const std::string& path, std::size_t maxBytes, std::size_t maxPixels,
                                         std::string& error);
};

}  // namespace engine
