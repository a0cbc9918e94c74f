#pragma once
// The input state of the current frame. Backends (and scripted input) queue raw events at
// any time during a frame; BeginFrame() turns them into the state the game reads. Main thread.
#include <bitset>
#include <functional>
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

    /// The fingers the game sees: those that went down on a native view are not among them.
    int touchCount() const { return static_cast<int>(gameTouches_.size()); }
    /// Throws std::out_of_range outside [0, touchCount()).
    const Touch& GetTouch(int index) const { return gameTouches_.at(static_cast<std::size_t>(index)); }
    std::span<const Touch> touches() const { return gameTouches_; }
    /// Every finger, native views' too: for UI that finds what is under a finger itself.
    std::span<const Touch> allTouches() const { return touches_; }

    /// A view the platform draws above the game (an ad view): a finger that goes down where
    /// `covers` says the view is belongs to that view alone until it lifts, as on a phone,
    /// where such a view is not part of the game's surface. `covers` takes screen pixels.
    void AddNativeView(const void* owner, std::function<bool(Vec2)> covers);
    void RemoveNativeView(const void* owner);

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
    struct NativeView {
        const void* owner;
        std::function<bool(Vec2)> covers;
    };
    bool OnNativeView(Vec2 position) const;

    std::vector<Touch> touches_;  // in the order the fingers went down
    std::vector<Touch> gameTouches_;
    std::vector<int> nativeFingers_;
    std::vector<NativeView> nativeViews_;
    std::vector<Vec2> frameStartPositions_;
    std::vector<Event> queue_, batch_;
};

}  // namespace engine
