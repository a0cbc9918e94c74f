#pragma once
#include <cstdint>
#include <map>

#include "engine/backend/sdl/Letterbox.h"

union SDL_Event;

namespace engine {

class World;

/// Turns SDL events into the world's input and lifecycle: the left mouse button is one
/// finger (id 0), real touches are fingers 1, 2, …; keys go to the game, or to the focused
/// input field as typing; minimising and restoring the window pause and resume the
/// application, losing and regaining focus are focus changes; closing asks to quit.
class SdlEventPump {
public:
    static constexpr int kMouseFinger = 0;

    /// The game's rect in the window, for mapping pointer positions; set before each frame.
    void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    void Handle(const SDL_Event& event, World& world);

private:
    int FingerOf(int64_t sdlFinger);
    void CancelTouches(World& world);

    Letterbox letterbox_{};
    bool mouseDown_ = false;
    bool minimized_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> the engine's
    int nextFinger_ = 1;
};

}  // namespace engine
