/*
 * Turns encoded image bytes, or a file of them, into an RGBA texture while holding to a pixel
 * limit. Load bounds the file's size, reads it and hands the bytes to Decode. There a PNG is
 * measured from its header, SDL_image decodes, the result is measured again, and its pixels are
 * converted and copied into the texture. A failure returns null with the reason in `error`, which
 * stays untouched on success.
 */
#include "engine/backend/sdl/ImageDecoder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/backend/sdl/SdlLibraries.h"
#include "engine/io/FileText.h"

namespace engine {
namespace {

// A PNG's size sits in its header; checked before decoding so a small file claiming a
// huge picture is refused without the allocation.
std::optional<std::size_t> PngPixels(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes span the signature (8), the first chunk's length (4) and type (4), then width
    // (4) and height (4). Nullopt means the size is unknown here, not that the image is refused.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // PNG stores numbers big-endian: bytes 00 00 02 80 read as 640.
    auto word = [&](std::size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    };
    return std::size_t{word(16)} * std::size_t{word(20)};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::shared_ptr<Texture> ImageDecoder::Decode(std::string_view bytes, std::size_t maxPixels, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return nullptr;
    }
    if (auto pixels = PngPixels(bytes); pixels && *pixels > maxPixels) {
        error = fmt::format("image of {} pixels exceeds the limit of {}", *pixels, maxPixels);
        return nullptr;
    }
    const SdlImageLibrary& image = SdlImageLibrary::Get();
    if (!image.error.empty()) {
        error = image.error;
        return nullptr;
    }
    // The stream reads `bytes` in place, so they must outlive the load; the 1 makes Load_RW close
    // the stream even when decoding fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface decoded(source ? image.Load_RW(source, 1) : nullptr);
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    // Formats other than PNG reach this point unmeasured, so the limit is applied again to the
    // decoded size.
    const auto pixels = static_cast<std::size_t>(decoded->w) * static_cast<std::size_t>(decoded->h);
    if (pixels > maxPixels) {
        error = fmt::format("image of {} pixels exceeds the limit of {}", pixels, maxPixels);
        return nullptr;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<std::uint8_t> out(pixels * 4);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // SDL may pad rows, so `pitch` can exceed width * 4; copying row by row leaves the padding out
    // of the tightly packed texture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
    return std::make_shared<Texture>(rgba->w, rgba->h, std::move(out));
}

std::shared_ptr<Texture> ImageDecoder::Load(const std::string& path, std::size_t maxBytes, std::size_t maxPixels,
                                            std::string& error) {
    // The error_code overload reports a missing file through `error` instead of throwing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return nullptr;
    }
    if (size > maxBytes) {
        error = fmt::format("file of {} bytes exceeds the limit of {}", size, maxBytes);
        return nullptr;
    }
    const FileText text = FileText::Read(path);
    if (!text.text) {
        error = "cannot read " + path + " (" + text.problem + ")";
        return nullptr;
    }
    return Decode(*text.text, maxPixels, error);
}

}  // namespace engine
