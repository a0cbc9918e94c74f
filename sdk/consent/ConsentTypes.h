#pragma once
// The consent values kept across launches and shown on the debug panel. UserResponse is
// persisted as its number, so the numbers never change.
#include <optional>
#include <string_view>

namespace BrenmoorGames::ConsentModule {

enum class UserResponse { Unknown = 0, Yes = 1, No = 2 };
enum class UserAdTrackingState { Unknown = 0, NotAllowed = 1, Allowed = 2 };

constexpr std::string_view ToString(UserResponse response) {
    switch (response) {
        case UserResponse::Unknown: return "Unknown";
        case UserResponse::Yes: return "Yes";
        case UserResponse::No: return "No";
    }
    return "Unknown";
}

constexpr std::string_view ToString(UserAdTrackingState state) {
    switch (state) {
        case UserAdTrackingState::Unknown: return "Unknown";
        case UserAdTrackingState::NotAllowed: return "NotAllowed";
        case UserAdTrackingState::Allowed: return "Allowed";
    }
    return "Unknown";
}

/// The response a stored number stands for; none for a number outside the enumeration.
constexpr std::optional<UserResponse> UserResponseFromStored(int stored) {
    if (stored < 0 || stored > 2) return std::nullopt;
    return static_cast<UserResponse>(stored);
}

}  // namespace BrenmoorGames::ConsentModule
