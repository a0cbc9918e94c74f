/*
 * Maps keys to names and back through one table whose index is the enum value, so a key added or
 * moved in the enum needs the same change in the table.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// In enum order.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

// A name missing from the table would still compile, leaving an empty last element, so this check
// turns it into a build error.
static_assert(std::ranges::none_of(kNames, &std::string_view::empty), "every key needs a name");

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
    auto it = std::ranges::find_if(kNames, [name](std::string_view candidate) {
        return std::ranges::equal(name, candidate, {}, AsciiLower, AsciiLower);
    });
    if (it == kNames.end()) return std::nullopt;
    // The position is the key: "space" matches index 36, after 26 letters and 10 digits, which is
    // Key::Space.
    return static_cast<Key>(it - kNames.begin());
}

}  // namespace engine
