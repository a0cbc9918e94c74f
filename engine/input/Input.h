#pragma once
// The input state of the current frame. Backends (and scripted input) queue raw events at
// any time during a frame; BeginFrame() turns them into the state the game reads. Main thread.
#include <bitset>
#include <span>
#include <variant>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

class Input {
public:
    bool GetKey(Key key) const { return held_[Index(key)]; }
    /// True only in the frame the key went down (or up).
    bool GetKeyDown(Key key) const { return wentDown_[Index(key)]; }
    bool GetKeyUp(Key key) const { return wentUp_[Index(key)]; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Throws std::out_of_range outside [0, touchCount()).
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    std::span<const Touch> touches() const { return touches_; }

    /// When false, fingers that go down while another one is on the screen are ignored.
    bool multiTouchEnabled = true;
    Vec2 mousePosition;  // screen pixels, origin at the bottom left
    Vec2 screenSize;     // pixels

    void QueueKeyDown(Key key) { queue_.push_back(KeyEvent{key, true}); }
    void QueueKeyUp(Key key) { queue_.push_back(KeyEvent{key, false}); }
    /// A finger going down, moving (`down` while already down) or lifting.
    void QueueTouch(int fingerId, Vec2 position, bool down) {
        queue_.push_back(TouchEvent{fingerId, position, down ? TouchEvent::Down : TouchEvent::Up});
    }
    /// The system took the finger away (e.g. the window lost focus).
    void QueueTouchCancel(int fingerId) { queue_.push_back(TouchEvent{fingerId, {}, TouchEvent::Cancel}); }

    /// Starts a frame. A key or finger changes state at most once per frame: a second
    /// change queued in the same frame (a tap inside one frame) waits for the next one.
    void BeginFrame();

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct TouchEvent {
        enum Kind { Down, Up, Cancel };
        int fingerId;
        Vec2 position;
        Kind kind;
    };
    using Event = std::variant<KeyEvent, TouchEvent>;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Touch* FindTouch(int fingerId);
    // Each returns whether the key or finger changed state.
    bool Apply(const KeyEvent& event);
    bool Apply(const TouchEvent& event);

    std::bitset<kKeyCount> held_, wentDown_, wentUp_;
    std::vector<Touch> touches_;  // in the order the fingers went down
    std::vector<Vec2> frameStartPositions_;
    std::vector<Event> queue_, batch_;
};

}  // namespace engine
