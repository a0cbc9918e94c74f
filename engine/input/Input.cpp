/*
 * Turns queued key and touch events into the state of one frame. BeginFrame() clears the last
 * frame's key edges, drops fingers that ended, then runs the waiting events through the Apply()
 * overloads, whose result decides whether later events of the same key or finger go back into the
 * queue. It then works out each finger's movement and copies the fingers no native view owns into
 * the list the game reads.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang 14 (the fuzz build) does not deduce it alone

}  // namespace

Touch* Input::FindTouch(int fingerId) {
    auto it = std::ranges::find(touches_, fingerId, &Touch::fingerId);
    return it == touches_.end() ? nullptr : &*it;
}

bool Input::Apply(const KeyEvent& event) {
    std::size_t i = Index(event.key);
    if (held_[i] == event.down) return false;  // auto-repeat, or a release we never saw pressed
    held_[i] = event.down;
    (event.down ? wentDown_ : wentUp_).set(i);
    return true;
}

bool Input::Apply(const TouchEvent& event) {
    Touch* touch = FindTouch(event.fingerId);
    switch (event.kind) {
        case TouchEvent::Down:
            // A Down for a finger already down is a move. Returning false leaves the finger
            // unmarked, so several moves in one frame all apply and the last position wins.
            if (touch) {
                touch->position = event.position;
                return false;
            }
            if (!multiTouchEnabled && !touches_.empty()) return false;
            touches_.push_back(Touch{event.fingerId, event.position, {}, TouchPhase::Began});
            return true;
        case TouchEvent::Up:
            if (!touch) return false;
            touch->position = event.position;
            // The finger stays in the list so that this phase can be read for one frame; the next
            // BeginFrame() erases it.
            touch->phase = TouchPhase::Ended;
            return true;
        case TouchEvent::Cancel:
            if (!touch) return false;
            touch->phase = TouchPhase::Canceled;
            return true;
    }
    return false;
}

void Input::AddNativeView(const void* owner, std::function<bool(Vec2)> covers) {
    // Keeps one entry per owner: adding again replaces the old callback.
    RemoveNativeView(owner);
    nativeViews_.push_back({owner, std::move(covers)});
}

void Input::RemoveNativeView(const void* owner) {
    std::erase_if(nativeViews_, [owner](const NativeView& view) { return view.owner == owner; });
}

bool Input::OnNativeView(Vec2 position) const {
    for (const NativeView& view : nativeViews_)
        if (view.covers && view.covers(position)) return true;
    return false;
}

void Input::BeginFrame() {
    wentDown_.reset();
    wentUp_.reset();
    std::erase_if(touches_, [this](const Touch& touch) {
        const bool gone = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Forgotten together with the touch, or a later finger reusing the id would be hidden from
        // the game.
        if (gone) std::erase(nativeFingers_, touch.fingerId);
        return gone;
    });
    frameStartPositions_.clear();
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        frameStartPositions_.push_back(touch.position);
    }

    batch_.clear();
    // The loop below pushes postponed events into the now empty queue_ while it iterates over
    // batch_.
    std::swap(queue_, batch_);
    std::bitset<kKeyCount> changedKeys;
    std::vector<int> changedFingers;
    for (const Event& event : batch_) {
        // Once a key or finger has changed this frame, its later events keep their order
        // by all waiting for the next frame.
        std::visit(Overloaded{
                       [&](const KeyEvent& key) {
                           if (changedKeys[Index(key.key)])
                               queue_.push_back(key);
                           else if (Apply(key))
                               changedKeys.set(Index(key.key));
                       },
                       [&](const TouchEvent& touch) {
                           if (std::ranges::find(changedFingers, touch.fingerId) != changedFingers.end())
                               queue_.push_back(touch);
                           else if (Apply(touch))
                               changedFingers.push_back(touch.fingerId);
                       },
                   },
                   event);
    }

    // Events only append to touches_, so index i still names the same finger. Fingers new this
    // frame lie past the end and keep a zero delta.
    for (std::size_t i = 0; i < frameStartPositions_.size(); ++i) {
        Touch& touch = touches_[i];
        touch.deltaPosition = touch.position - frameStartPositions_[i];
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vec2{}) touch.phase = TouchPhase::Moved;
    }
    gameTouches_.clear();
    for (const Touch& touch : touches_) {
        // Ownership is decided only on the frame a finger begins, so sliding on or off the view
        // later changes nothing.
        if (touch.phase == TouchPhase::Began && OnNativeView(touch.position)) nativeFingers_.push_back(touch.fingerId);
        if (std::ranges::find(nativeFingers_, touch.fingerId) == nativeFingers_.end()) gameTouches_.push_back(touch);
    }
}

}  // namespace engine
