#pragma once
#include <string>
#include <string_view>

namespace BrenmoorGames::TovaloModule {

enum class AdOpError : int { Unspecified = 0, Load = 1, Display = 2, RevenueDuplicate = 3 };

constexpr std::string_view ToString(AdOpError op) {
    switch (op) {
        case AdOpError::Load: return "Load";
        case AdOpError::Display: return "Display";
        case AdOpError::RevenueDuplicate: return "RevenueDuplicate";
        case AdOpError::Unspecified: break;
    }
    return "Unspecified";
}

/// Why a load or display failed: `Reason` is the network's error code as a decimal number
/// (for a duplicate revenue report, "elapsed|revenue").
struct AdErrorDTO {
    std::string Reason;
    AdOpError OpType = AdOpError::Unspecified;
};

}  // namespace BrenmoorGames::TovaloModule
