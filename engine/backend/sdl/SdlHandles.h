/*
 * Pairs SDL's destroy calls with unique_ptr, which skips them for null. Locals are destroyed in
 * reverse order, so declare a window or surface before the renderer that draws on it.
 */
#pragma once
// Owning handles of the SDL objects the backend creates.
#include <memory>

#include <SDL.h>

namespace engine {

struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace engine
