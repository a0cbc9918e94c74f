#pragma once
// The locale table: language codes (ISO 639-1) and the English names of their languages.
#include <optional>
#include <span>
#include <string_view>

namespace BrenmoorGames::Localization {

struct CultureInfo {
    std::string_view code;         // "de"
    std::string_view englishName;  // "German"

    /// Every language the table knows, most spoken first.
    static std::span<const CultureInfo> All();
    static std::optional<CultureInfo> FromCode(std::string_view code);
    static std::optional<CultureInfo> FromEnglishName(std::string_view englishName);
};

}  // namespace BrenmoorGames::Localization
