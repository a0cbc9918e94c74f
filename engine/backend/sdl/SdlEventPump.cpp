#include "engine/backend/sdl/SdlEventPump.h"

#include <SDL.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/InputField.h"

namespace engine {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    // Works by offset, so Key must list its letters, digits and function keys in SDL's order
    // without gaps: SDLK_c becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

}  // namespace

int SdlEventPump::FingerOf(int64_t sdlFinger) {
    // A finger already down keeps its number; a new one takes the next. Numbers are not reused
    // after a release: if finger 1 lifts, the next touch is 2. Counting from 1 keeps them apart
    // from the mouse's 0.
    auto [it, added] = fingers_.try_emplace(sdlFinger, nextFinger_);
    if (added) ++nextFinger_;
    return it->second;
}

// Ends the touches under way when the window is hidden or loses focus, as their releases may never
// arrive here. Clearing mouseDown_ also stops later mouse motion from continuing the old drag.
void SdlEventPump::CancelTouches(World& world) {
    if (mouseDown_) world.input.QueueTouchCancel(kMouseFinger);
    mouseDown_ = false;
    for (auto [sdl, finger] : fingers_) world.input.QueueTouchCancel(finger);
    fingers_.clear();
}

void SdlEventPump::Leave(World& world) {
    if (focused_) {
        focused_ = false;
        world.SendApplicationFocus(false);
    }
    world.SendApplicationPause(true);
}

void SdlEventPump::Return(World& world) {
    resumePending_ = false;
    focused_ = true;
    world.SendApplicationFocus(true);
    world.SendApplicationPause(false);
}

void SdlEventPump::AfterEvents(World& world) {
    if (resumePending_ && ++framesWaited_ >= kFocusWaitFrames) Return(world);
}

void SdlEventPump::Handle(const SDL_Event& event, World& world) {
    Input& input = world.input;
    switch (event.type) {
        case SDL_QUIT: Application::Get().RequestQuit(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own; SDL's mouse copies of them are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            input.mousePosition =
                letterbox_.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            input.QueueTouch(kMouseFinger, input.mousePosition, mouseDown_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.mousePosition =
                letterbox_.ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            if (mouseDown_) input.QueueTouch(kMouseFinger, input.mousePosition, true);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
            int w = 0, h = 0;
            if (window) SDL_GetWindowSize(window, &w, &h);
            Vec2 at =
                letterbox_.ToScreen({event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)});
            int finger = FingerOf(event.tfinger.fingerId);
            input.QueueTouch(finger, at, event.type != SDL_FINGERUP);
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_TEXTINPUT:
            if (auto* field = InputField::Focused(world)) field->Type(event.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (auto* field = InputField::Focused(world)) {
                // Typing is not play: the game's keys wait until the field lets go.
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) field->DeleteBackward();
                if (event.type == SDL_KEYDOWN &&
                    (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE))
                    field->DeactivateInputField();
                break;
            }
            if (event.key.repeat) break;
            if (auto key = KeyOf(event.key.keysym.sym)) {
                if (event.type == SDL_KEYDOWN)
                    input.QueueKeyDown(*key);
                else
                    input.QueueKeyUp(*key);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!minimized_) {
                        minimized_ = true;
                        resumePending_ = false;
                        CancelTouches(world);
                        Leave(world);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimized_) {
                        minimized_ = false;
                        resumePending_ = true;
                        framesWaited_ = 0;
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    CancelTouches(world);
                    if (focused_) {
                        focused_ = false;
                        world.SendApplicationFocus(false);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (resumePending_) {
                        Return(world);
                    } else if (!focused_ && !minimized_) {
                        focused_ = true;
                        world.SendApplicationFocus(true);
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace engine
