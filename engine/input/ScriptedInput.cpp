/*
 * Keeps scheduled key and touch events ordered by frame and hands them to Input as they come due.
 * The scheduling methods only add steps; Feed queues the due ones and erases them, so each is
 * delivered once and finished() turns true when none remain. ParsePresses stands apart: it turns
 * text into key presses but schedules nothing.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <ranges>
#include <stdexcept>
#include <string>

namespace engine {

void ScriptedInput::PressKey(Key key, int frame) {
    steps_.emplace(frame, KeyStep{key, true});
    // Equal frames keep insertion order, so pressing a key at 30 and then at 31 queues the first
    // release ahead of the second press.
    steps_.emplace(frame + 1, KeyStep{key, false});
}

void ScriptedInput::TouchDown(int frame, int fingerId, Vec2 position) {
    steps_.emplace(frame, TouchStep{fingerId, position, true});
}

// A move is a down event for a finger that is already down.
void ScriptedInput::TouchMove(int frame, int fingerId, Vec2 position) { TouchDown(frame, fingerId, position); }

void ScriptedInput::TouchUp(int frame, int fingerId, Vec2 position) {
    steps_.emplace(frame, TouchStep{fingerId, position, false});
}

void ScriptedInput::Feed(Input& input, int frame) {
    // Steps of skipped frames are included: with steps at 3, 5 and 8, feeding frame 5 sends the
    // first two and keeps the last.
    auto due = steps_.upper_bound(frame);
    for (auto it = steps_.begin(); it != due; ++it) {
        if (const auto* key = std::get_if<KeyStep>(&it->second))
            key->down ? input.QueueKeyDown(key->key) : input.QueueKeyUp(key->key);
        else if (const auto* touch = std::get_if<TouchStep>(&it->second))
            input.QueueTouch(touch->fingerId, touch->position, touch->down);
    }
    steps_.erase(steps_.begin(), due);
}

std::vector<ScriptedInput::KeyPress> ScriptedInput::ParsePresses(std::string_view text, std::span<const Key> keys,
                                                                  int lastFrame) {
    auto keyList = [keys] {
        std::string list;
        for (Key key : keys) list += (list.empty() ? "" : ", ") + std::string(KeyName(key));
        return list;
    };
    std::vector<KeyPress> presses;
    // Without this, empty text would be read as one empty entry and rejected.
    if (text.empty()) return presses;
    // A plain loop rather than views::split: clang 14 (the fuzz build) cannot compile it.
    for (std::size_t start = 0; start <= text.size();) {
        // After the last entry the clamp puts start at size + 1, which ends the loop. A trailing
        // comma, as in "N@30,", leaves start equal to size, so an empty entry follows and fails.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, comma - start);
        start = comma + 1;
        auto fail = [entry](const std::string& why) {
            throw std::invalid_argument("bad key press \"" + std::string(entry) + "\": " + why);
        };
        std::size_t at = entry.find('@');
        if (at == std::string_view::npos) fail("expected KEY@FRAME, e.g. N@30");
        std::string_view name = entry.substr(0, at), frameText = entry.substr(at + 1);
        // Exact spelling: a key the program does not read would be pressed in vain.
        auto key = KeyFromName(name);
        if (!key || KeyName(*key) != name || std::find(keys.begin(), keys.end(), *key) == keys.end())
            fail("unknown key \"" + std::string(name) + "\"; the keys are " + keyList());
        const std::string range = "from 0 to " + std::to_string(lastFrame);
        // Digits only, because from_chars would accept a minus sign and stop quietly at trailing
        // text.
        if (frameText.empty() || frameText.find_first_not_of("0123456789") != std::string_view::npos)
            fail("the frame must be a whole number " + range);
        int frame = -1;
        auto [end, error] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        // A number too large for int leaves frame at -1, so only the error code catches it.
        if (error != std::errc() || frame > lastFrame) fail("frame " + std::string(frameText) + " is past the last frame, " + std::to_string(lastFrame));
        presses.push_back({*key, frame});
    }
    return presses;
}

}  // namespace engine
