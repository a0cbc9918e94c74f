/*
 * Cleans configured ad unit ids so that they compare equal to reported ones.
 */
#pragma once
#include <string>
#include <string_view>

namespace BrenmoorGames::TovaloModule {

struct AdUnitId {
    /// Without surrounding blanks (spaces, tabs, line breaks).
    static std::string Trimmed(std::string_view id) {
        constexpr std::string_view kBlanks = " \t\r\n\f\v";
        const auto first = id.find_first_not_of(kBlanks);
        if (first == std::string_view::npos) return {};
        // For " ab\n" the first kept index is 1 and the last is 2, giving length 2 and "ab".
        return std::string(id.substr(first, id.find_last_not_of(kBlanks) - first + 1));
    }
};

}  // namespace BrenmoorGames::TovaloModule
