/*
 * Carries a failure from the SDK to its subscribers as a numeric code plus texts, printable as one
 * log line.
 */
#pragma once
#include <string>

#include <fmt/format.h>

namespace BrenmoorGames::TovaloModule {

/// The mediation SDK's error codes.
enum class ErrorCode : int {
    Unspecified = -1,
    // UnitFullScreenAd writes these numbers into its error records as text, here "204", so
    // changing a value changes what its listeners receive.
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    FullscreenAdAlreadyLoading = -26,
    FullscreenAdLoadWhileShowing = -27,
    DontKeepActivitiesEnabled = -5602,
    InvalidAdUnitId = -5603,
};

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
    std::string mediatedNetworkErrorMessage;

    std::string ToString() const {
        return fmt::format("[ErrorInfo code: {}, message: {}, mediatedNetworkErrorMessage: {}]",
                           static_cast<int>(code), message, mediatedNetworkErrorMessage);
    }
};

}  // namespace BrenmoorGames::TovaloModule
