#pragma once
// What the Adjust SDK refuses to track, with its reasons, so a tester learns it here.
#include <cstddef>
#include <vector>
#include <string>
#include <string_view>

#include "sdk/analytics/outside/AdjustSdk.h"

namespace outside {

class AdjustEventRules {
public:
    static constexpr std::size_t kEventTokenLength = 6;
    static constexpr std::size_t kRememberedDeduplicationIds = 10;

    /// Why the event is refused; empty when it is tracked. `recentDeduplicationIds` are the
    /// ones of the last events tracked, newest last.
    static std::string CheckEvent(const BrenmoorGames::TallioModule::AdjustEvent& event,
                                  const std::vector<std::string>& recentDeduplicationIds);
    static std::string CheckAdRevenue(const BrenmoorGames::TallioModule::AdjustAdRevenue& adRevenue);
    /// Whether `code` is an ISO 4217 currency code in use.
    static bool IsCurrency(std::string_view code);
    /// Why an amount of money cannot be tracked; empty when it can.
    static std::string CheckRevenue(double amount, std::string_view currency);
};

}  // namespace outside
