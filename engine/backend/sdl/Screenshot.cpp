/*
 * Draws one frame of a world into memory and lets callers read or save it. Capture makes a
 * surface, puts a software renderer on it, runs the draw list through it and copies the pixels
 * out, so the result holds no SDL object. Pixel and SavePng then work on that copy, which must
 * hold width * height * 4 bytes with the top row first.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <SDL.h>

#include <cstring>
#include <memory>

#include "engine/render/DrawListBuilder.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlLibraries.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
constexpr std::string_view kScreenshotTag = "Screenshot";
}  // namespace

std::optional<Screenshot> Screenshot::Capture(const World& world, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    SdlSurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        LogError(kScreenshotTag, std::string("no surface: ") + SDL_GetError());
        return std::nullopt;
    }
    // The renderer draws straight into `surface`; being declared later, it is destroyed first.
    SdlRendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        LogError(kScreenshotTag, std::string("no software renderer: ") + SDL_GetError());
        return std::nullopt;
    }
    {
        Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
        DrawListBuilder builder(world.resources());
        SdlRenderer drawer(renderer.get());
        drawer.Draw(builder.Build(world, screen), Rect{{0, 0}, screen});
        // SDL queues draw commands, and presenting flushes them into the surface; the copy below
        // has to come after it.
        SDL_RenderPresent(renderer.get());
    }
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(surface.get());
    // Rows are copied singly because the surface's pitch may be wider than the width * 4 bytes
    // kept here.
    for (int row = 0; row < height; ++row)
        std::memcpy(rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
                    static_cast<const uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(surface->pitch),
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(surface.get());
    return Screenshot(width, height, std::move(rgba));
}

// Screen points count from the bottom but rows are stored from the top, so y is flipped: in a 4 x
// 3 image, Pixel(1, 0) reads row 2, at byte (2 * 4 + 1) * 4 = 36. A point outside the image gives
// transparent black.
Color Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = rgba_.data() + (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                                       static_cast<std::size_t>(x)) *
                                          4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Screenshot::SavePng(const std::filesystem::path& file) const {
    if (const std::string& missing = SdlImageLibrary::Get().error; !missing.empty()) {
        LogError(kScreenshotTag, "cannot write " + file.string() + ": " + missing);
        return false;
    }
    // The surface borrows the bytes of `rgba_` without copying or freeing them; SDL merely asks
    // for a non-const pointer.
    SdlSurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || SdlImageLibrary::Get().SavePNG(surface.get(), file.c_str()) != 0) {
        LogError(kScreenshotTag, "cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
