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
/// Leaving the window is told as focus lost, then paused; returning to it as focus gained
/// while still paused, then unpaused, as a phone tells an app, whatever order the desktop's
/// events come in (X11 reports the restore some frames before the focus).
class SdlEventPump {
public:
    static constexpr int kMouseFinger = 0;
    /// How long a restored window waits for its focus before it resumes without it.
    static constexpr int kFocusWaitFrames = 60;

    /// The game's rect in the window, for mapping pointer positions; set before each frame.
    void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    void Handle(const SDL_Event& event, World& world);
    /// After each frame's events: a restore whose focus never came resumes in the end.
    void AfterEvents(World& world);

private:
    int FingerOf(int64_t sdlFinger);
    void CancelTouches(World& world);
    void Leave(World& world);
    void Return(World& world);

    Letterbox letterbox_{};
    bool mouseDown_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    // Restored, waiting for the focus to tell the return in order.
    bool resumePending_ = false;
    int framesWaited_ = 0;
    std::map<int64_t, int> fingers_;  // SDL finger id -> the engine's
    int nextFinger_ = 1;
};

}  // namespace engine
