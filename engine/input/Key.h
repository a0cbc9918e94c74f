#pragma once
// Keyboard keys, named as testers type them ("N", "Space", "Escape", "Left", "F1").
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F12) + 1;

std::string_view KeyName(Key key);
/// Case-insensitive: "n", "space" and "ESCAPE" all name keys.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
