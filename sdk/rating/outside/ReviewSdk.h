#pragma once
// The store's in-app review library, as the rating module uses it: a review manager requests
// a review flow, which yields the information its launch needs or an error code, then
// launches it. A launched flow only says it completed, never whether the player rated.
// Every callback runs on the library's own thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace BrenmoorGames::RatovaModule {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };

/// What a requested flow hands to its launch; opaque to the caller.
struct ReviewInfo {
    std::string token;
};

class ReviewManager {
public:
    using OnRequested = std::function<void(ReviewErrorCode error, ReviewInfo info)>;
    using OnLaunched = std::function<void(ReviewErrorCode error)>;

    virtual ~ReviewManager() = default;
    /// `onRequested` runs once, on the library's thread; `info` is meaningful only with NoError. Main thread.
    virtual void RequestReviewFlow(OnRequested onRequested) = 0;
    /// `onLaunched` runs once, on the library's thread, when the flow is over. Main thread.
    virtual void LaunchReviewFlow(const ReviewInfo& info, OnLaunched onLaunched) = 0;
};

class ReviewSdk {
public:
    virtual ~ReviewSdk() = default;
    /// A manager lives as long as its flows' callbacks may come; they hold it. Main thread.
    virtual std::shared_ptr<ReviewManager> CreateReviewManager() = 0;
};

constexpr std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "NoError";
}

inline bool ParseEnum(std::string_view name, ReviewErrorCode& code) {
    using C = ReviewErrorCode;
    for (C candidate : {C::NoError, C::PlayStoreNotFound, C::ErrorRequestingFlow, C::ErrorLaunchingFlow})
        if (ToString(candidate) == name) return code = candidate, true;
    return false;
}

}  // namespace BrenmoorGames::RatovaModule
