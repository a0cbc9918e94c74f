#pragma once
// Starting the Admost SDK, as the Admost bridge does.
#include <functional>
#include <string>

namespace BrenmoorGames::Toolkin {

/// The start configuration. The SDK takes its privacy switches as "1" or "0".
struct AdmostStartConfig {
    std::string appId;
    std::string userChild = "0";
    std::string userConsent = "0";
    std::string subjectToGdpr = "0";
    std::string subjectToCcpa = "0";
    bool isHuaweiApp = false;
    bool isApiHttps = true;
};

class AdmostSdk {
public:
    /// Called once, on an SDK thread: whether the start succeeded, and the SDK's error
    /// message when it did not.
    using InitializedHandler = std::function<void(bool success, std::string errorMessage)>;

    virtual ~AdmostSdk() = default;
    /// Main thread.
    virtual void Start(AdmostStartConfig config, InitializedHandler onInitialized) = 0;
};

}  // namespace BrenmoorGames::Toolkin
