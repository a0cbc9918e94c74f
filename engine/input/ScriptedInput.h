#pragma once
// A frame-by-frame input script for tests, bots and --press: key presses and touch
// gestures, fed into Input just before its BeginFrame().
#include <map>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput {
public:
    struct KeyPress {
        Key key;
        int frame;
        friend bool operator==(const KeyPress&, const KeyPress&) = default;
    };

    /// The key goes down in `frame` and up in the next one.
    void PressKey(Key key, int frame);
    void TouchDown(int frame, int fingerId, Vec2 position);
    void TouchMove(int frame, int fingerId, Vec2 position);
    void TouchUp(int frame, int fingerId, Vec2 position);

    /// Queues everything scheduled up to `frame` that was not fed yet, in schedule order.
    void Feed(Input& input, int frame);
    bool finished() const { return steps_.empty(); }

    /// "N@30,W@90": each key spelled as KeyName and one of `keys`, each frame from 0 to
    /// `lastFrame`. Throws std::invalid_argument with a one-line message naming the bad entry
    /// and what is allowed.
    static std::vector<KeyPress> ParsePresses(std::string_view text, std::span<const Key> keys, int lastFrame);

private:
    struct KeyStep {
        Key key;
        bool down;
    };
    struct TouchStep {
        int fingerId;
        Vec2 position;
        bool down;
    };
    std::multimap<int, std::variant<KeyStep, TouchStep>> steps_;  // by frame, then in scheduling order
};

}  // namespace engine
