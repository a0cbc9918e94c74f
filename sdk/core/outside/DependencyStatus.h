#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace BrenmoorGames::Toolkin {

/// The Firebase app's answer to its dependency check; only Available means usable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

inline constexpr std::array<std::string_view, 8> kDependencyStatusNames = {
    "Available",          "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther",
};

inline std::string_view ToString(DependencyStatus status) {
    return kDependencyStatusNames[static_cast<std::size_t>(status)];
}

/// Reads a status from its name (profiles, overlays); false for an unknown name.
inline bool ParseEnum(std::string_view name, DependencyStatus& status) {
    for (std::size_t i = 0; i < kDependencyStatusNames.size(); ++i) {
        if (kDependencyStatusNames[i] == name) {
            status = static_cast<DependencyStatus>(i);
            return true;
        }
    }
    return false;
}

}  // namespace BrenmoorGames::Toolkin
