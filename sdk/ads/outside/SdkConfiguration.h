#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace BrenmoorGames::TovaloModule {

/// Whether the SDK's own consent dialog applies to this user.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

inline constexpr std::array<std::string_view, 3> kConsentDialogStateNames = {"Unknown", "Applies", "DoesNotApply"};

inline std::string_view ToString(ConsentDialogState state) {
    return kConsentDialogStateNames[static_cast<std::size_t>(state)];
}

inline bool ParseEnum(std::string_view name, ConsentDialogState& state) {
    for (std::size_t i = 0; i < kConsentDialogStateNames.size(); ++i) {
        if (kConsentDialogStateNames[i] == name) {
            state = static_cast<ConsentDialogState>(i);
            return true;
        }
    }
    return false;
}

/// What the SDK reports when it has started, and answers afterwards.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

}  // namespace BrenmoorGames::TovaloModule
