/*
 * Opens an SDL window and renderer and drives the world from them until a quit is requested or the
 * frame limit is reached. Each pass fits the letterbox to the current window, feeds the pending
 * SDL events in, steps the world by the measured time, then draws the game and the optional ImGui
 * overlay before presenting. Sound and rumble are optional and are installed globally only while
 * the loop runs. Teardown goes in reverse, with SDL itself shut down last.
 */
#include "engine/backend/sdl/SdlWindowRun.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/backend/sdl/ImGuiHost.h"
#include "engine/backend/sdl/SdlAudioMixer.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlHapticDevice.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

constexpr std::string_view kWindowTag = "Window";
// A stalled frame (a breakpoint, a dragged window) counts as this much at most.
constexpr double kLongestFrame = 0.25;

#if defined(__EMSCRIPTEN__)
// The page's main loop: the frame hands control back to the browser until its next
// animation frame (Asyncify keeps the C++ stack meanwhile), and the page saves what the frame
// wrote to its persistent storage.
EM_JS(void, wrapling_next_frame, (), {
    Asyncify.handleSleep(function(wakeUp) {
        if (Module.wraplingFrameDone) Module.wraplingFrameDone();
        // The C++ stack stays suspended until wakeUp runs, so the call returns at the browser's
        // next animation frame.
        requestAnimationFrame(function() { wakeUp(); });
    });
});
EM_JS(int, wrapling_viewport_width, (), { return window.innerWidth; });
EM_JS(int, wrapling_viewport_height, (), { return window.innerHeight; });

// The canvas fills the viewport: a rotation or resize of the page resizes the window, whose
// drawable SDL keeps at the device pixel ratio.
void FollowViewport(SDL_Window* window) {
    const int w = wrapling_viewport_width(), h = wrapling_viewport_height();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Resizes only on a real difference, since this runs every frame; a viewport reported as zero
    // leaves the window as it is.
    if (w > 0 && h > 0 && (w != ww || h != wh)) SDL_SetWindowSize(window, w, h);
}
#endif

}  // namespace

bool SdlWindowRun::DisplayAvailable() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas
#endif
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::optional<int64_t> SdlWindowRun::Run(World& world) const {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(kWindowTag, std::string("no window: ") + SDL_GetError());
        return std::nullopt;
    }
    // SDL reads this hint when a texture is created, so it has to be set before any texture
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SdlWindowHandle window(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        LogError(kWindowTag, std::string("no window: ") + SDL_GetError());
        SDL_Quit();
        return std::nullopt;
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    SdlRendererHandle renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // The software fallback does not ask for vsync, so the loop below may have to pace itself.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        LogError(kWindowTag, std::string("no renderer: ") + SDL_GetError());
        // The window must go before SDL_Quit; left to its destructor, it would be destroyed after
        // SDL had shut down.
        window.reset();
        SDL_Quit();
        return std::nullopt;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    // Read back from the renderer instead of assumed from the request, because it decides whether
    // the loop sleeps between frames.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    LogInfo(kWindowTag, std::string("drawing with ") + info.name + (vsync ? " (vsync)" : ""));

    // Without a mixer or a rumble device the game still runs; the null checks just skip installing
    // them.
    auto mixer = SdlAudioMixer::Open(world.resources());
    if (mixer) AudioMixer::Install(mixer.get());
    auto haptic = SdlHapticDevice::Open();
    if (haptic) Haptics::SetDevice(haptic.get());
    SDL_StartTextInput();

    int64_t ran = 0;
    {
        // This inner scope ends the drawer and the ImGui host while the renderer and window they
        // were given still exist.
        SdlRenderer drawer(renderer.get());
        DrawListBuilder builder(world.resources());
        SdlEventPump pump;
        std::optional<ImGuiHost> imgui;
        if (overlay) imgui.emplace(*overlay, window.get(), renderer.get());
        const float aspect = Canvas::kReferenceResolution.x / Canvas::kReferenceResolution.y;
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        uint64_t last = SDL_GetPerformanceCounter();
        // With no frame limit only a quit request ends the loop; a limit of 0 runs nothing and
        // returns 0, which differs from the nullopt of a failed start.
        while ((!frames || ran < *frames) && !Application::Get().quitRequested()) {
#if defined(__EMSCRIPTEN__)
            FollowViewport(window.get());
#endif
            // Output size is in pixels and window size in window coordinates: at a pixel ratio of
            // 2, a 540x960 window has a 1080x1920 output. Both are read again each frame so that a
            // resize takes effect at once.
            int dw = 0, dh = 0, ww = 0, wh = 0;
            SDL_GetRendererOutputSize(renderer.get(), &dw, &dh);
            SDL_GetWindowSize(window.get(), &ww, &wh);
            const Letterbox box = Letterbox::Fit({static_cast<float>(dw), static_cast<float>(dh)},
                                                 {static_cast<float>(ww), static_cast<float>(wh)}, aspect);
            world.input.screenSize = box.screenSize();
            // Set before polling, so this frame's events are handled with the same box the frame
            // is drawn in.
            pump.SetLetterbox(box);
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (!imgui || imgui->Dispatch(event)) pump.Handle(event, world);

            if (beforeFrame) beforeFrame(world.clock.frameCount() + 1);
            const uint64_t now = SDL_GetPerformanceCounter();
            // Since last moves on to now regardless, time beyond the limit is dropped and not
            // caught up: after a 3 s stall the world steps 0.25 s once.
            const double delta = std::clamp(static_cast<double>(now - last) / ticksPerSecond, 0.0, kLongestFrame);
            last = now;
            world.Step(delta);
            ++ran;
            if (haptic) haptic->Tick(SDL_GetTicks64());

            // The step above has already run and been counted, so a minimised game keeps
            // advancing; only drawing is skipped, and the delay keeps the loop from spinning.
            if (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) {
                SDL_Delay(50);  // nothing to show
                continue;
            }
            drawer.Draw(builder.Build(world, box.screenSize()), box.viewport, {0.08f, 0.08f, 0.14f, 1});
            if (imgui) imgui->Render();
            SDL_RenderPresent(renderer.get());
#if defined(__EMSCRIPTEN__)
            wrapling_next_frame();
            continue;
#endif
            if (!vsync) {
                // Measured from the start of the step. If step and drawing took 4 ms, 12.67 ms
                // remain of a 60 Hz frame and the cast cuts the delay to 12 ms.
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }
    }
    SDL_StopTextInput();
    // The global pointers are cleared before the objects they point to are freed.
    Haptics::SetDevice(nullptr);
    AudioMixer::Install(nullptr);
    haptic.reset();
    mixer.reset();
    renderer.reset();
    window.reset();
    SDL_Quit();
    return ran;
}

}  // namespace engine
