/*
 * Names the image sizes and converts them to and from text; parsing compares against ToString, so
 * both directions share one spelling.
 */
#pragma once
#include <string_view>

namespace BrenmoorGames::HeraldaModule {

enum class Resolution { LowResolution = 0, MediumResolution = 1, HighResolution = 2 };

constexpr std::string_view ToString(Resolution resolution) {
    switch (resolution) {
        case Resolution::LowResolution: return "LowResolution";
        case Resolution::MediumResolution: return "MediumResolution";
        case Resolution::HighResolution: return "HighResolution";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return "HighResolution";
}

// Matching is case-sensitive, and an unknown name leaves `resolution` untouched. A new enumerator
// must join this list to be parsed.
constexpr bool ParseEnum(std::string_view name, Resolution& resolution) {
    for (Resolution r : {Resolution::LowResolution, Resolution::MediumResolution, Resolution::HighResolution})
        if (ToString(r) == name) return resolution = r, true;
    return false;
}

}  // namespace BrenmoorGames::HeraldaModule
