#pragma once
// An application version as the store knows it: major.minor, optionally followed by .build
// and .revision, each a non-negative integer. Absent trailing parts rank below every present
// value, so 1.2 < 1.2.0 < 1.2.0.0.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BrenmoorGames::GatlorModule {

class AppVersion {
public:
    static constexpr std::size_t kMinParts = 2;
    static constexpr std::size_t kMaxParts = 4;

    /// Null for anything but two to four dot-separated decimal integers that fit an int32;
    /// `problem` (when given) then says what is wrong, for the log.
    static std::optional<AppVersion> Parse(std::string_view text, std::string* problem = nullptr);

    /// Present parts in order; an absent part reads -1.
    const std::array<std::int32_t, kMaxParts>& parts() const { return parts_; }
    std::string ToString() const;

    friend std::strong_ordering operator<=>(const AppVersion&, const AppVersion&) = default;
    friend bool operator==(const AppVersion&, const AppVersion&) = default;

private:
    static constexpr std::int32_t kAbsent = -1;
    std::array<std::int32_t, kMaxParts> parts_{kAbsent, kAbsent, kAbsent, kAbsent};
};

}  // namespace BrenmoorGames::GatlorModule
