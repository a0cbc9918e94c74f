#pragma once
#include "engine/backend/sdl/WindowOverlay.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

/// Where an SDL event goes while an overlay may be open.
enum class EventRoute {
    Game,     // the event pump (the level, the game's UI)
    Overlay,  // ImGui only
    Both,     // a release or a window change: ImGui sees it, and nothing stays held in the game
};

/// The Dear ImGui context of a window, with its SDL and SDL_Renderer backends, for one
/// overlay. Made after the window's renderer, destroyed before it. Main thread.
class ImGuiHost {
public:
    ImGuiHost(WindowOverlay& overlay, SDL_Window* window, SDL_Renderer* renderer);
    ~ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;

    /// Routes one event; returns whether the game's pump should get it too.
    bool Dispatch(const SDL_Event& event);
    /// Draws the overlay over what the renderer holds, when it is open.
    void Render();

    /// Releases and window changes go to both; otherwise, while the overlay is closed every
    /// event is the game's, and while it is open input is the overlay's but the pass-through key.
    static EventRoute RouteOf(const SDL_Event& event, const WindowOverlay& overlay);

private:
    WindowOverlay& overlay_;
};

}  // namespace engine
