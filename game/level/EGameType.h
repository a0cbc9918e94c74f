#pragma once
#include <string_view>
#include <utility>

namespace game {

/// The kind of hand-mode level a template carries.
enum class EGameType {
    None = 0,
    /// The plain hand.
    DorOziz = 1,
    /// The stickman doctor: each delivered item also switches on its placeholder in the scene.
    VedureriRadado = 2,
};

/// Templates may name the type instead of giving its number.
inline bool ParseEnum(std::string_view name, EGameType& type) {
    constexpr std::pair<std::string_view, EGameType> kNames[] = {
        {"None", EGameType::None}, {"DorOziz", EGameType::DorOziz}, {"VedureriRadado", EGameType::VedureriRadado}};
    for (auto [text, value] : kNames)
        if (text == name) {
            type = value;
            return true;
        }
    return false;
}

}  // namespace game
