#include "engine/backend/sdl/ImGuiHost.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <filesystem>

#include "engine/backend/sdl/TtfFonts.h"

namespace engine {
namespace {

// Readable on the portrait window without scaling ImGui's small bitmap font.
constexpr float kFontPixels = 22;
constexpr float kStyleScale = 1.5f;

bool IsPassThrough(SDL_Keycode code, std::optional<Key> key) {
    return key && code >= SDLK_F1 && code <= SDLK_F12 &&
           static_cast<int>(*key) == static_cast<int>(Key::F1) + (code - SDLK_F1);
}

}  // namespace

ImGuiHost::ImGuiHost(WindowOverlay& overlay, SDL_Window* window, SDL_Renderer* renderer)
    : overlay_(overlay) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // the panel's layout is not a player's file to keep
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(kStyleScale);
    std::error_code ignored;
    if (std::filesystem::exists(TtfFonts::kRegularFile, ignored))
        ImGui::GetIO().Fonts->AddFontFromFileTTF(TtfFonts::kRegularFile, kFontPixels);
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    overlay_.OnContextCreated();
}

ImGuiHost::~ImGuiHost() {
    overlay_.OnContextDestroyed();
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

EventRoute ImGuiHost::RouteOf(const SDL_Event& event, const WindowOverlay& overlay) {
    switch (event.type) {
        // Releases reach both at all times: a key let go after the overlay closed must not
        // stay held in ImGui, nor one let go after it opened in the game.
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
        case SDL_WINDOWEVENT: return EventRoute::Both;
        default: break;
    }
    if (!overlay.IsOpen()) return EventRoute::Game;
    switch (event.type) {
        case SDL_KEYDOWN:
            return IsPassThrough(event.key.keysym.sym, overlay.PassThroughKey()) ? EventRoute::Game
                                                                                  : EventRoute::Overlay;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: return EventRoute::Overlay;
        default: return EventRoute::Game;
    }
}

bool ImGuiHost::Dispatch(const SDL_Event& event) {
    const EventRoute route = RouteOf(event, overlay_);
    if (route != EventRoute::Game) ImGui_ImplSDL2_ProcessEvent(&event);
    return route != EventRoute::Overlay;
}

void ImGuiHost::Render() {
    if (!overlay_.IsOpen()) return;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    overlay_.Build();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
