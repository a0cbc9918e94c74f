#pragma once
// The Facebook substitute: initialization succeeds or fails as its profile says, after its
// latency, and the profile can script the SDK hiding and showing the game afterwards.
#include <atomic>
#include <string>
#include <vector>

#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "sdk/core/outside/FacebookSdk.h"

namespace outside {

class DevFacebook final : public BrenmoorGames::Toolkin::FacebookSdk {
public:
    static constexpr const char* kSdk = "Facebook";
    static constexpr const char* kTag = "Outside-Facebook";

    struct VisibilityChange {
        double afterSeconds = 0;  // after initialization
        bool isGameShown = true;

        template <class V>
        void Describe(V& v) {
            v.Field("afterSeconds", afterSeconds);
            v.Field("isGameShown", isGameShown);
        }
    };

    struct Profile {
        Latency latency{0.3, 0.2};
        bool initSuccess = true;
        std::vector<VisibilityChange> visibility;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("initSuccess", initSuccess);
            v.Field("visibility", visibility);
        }
    };

    explicit DevFacebook(const OutsideProfiles& profiles);
    DevFacebook(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility) override;
    void ActivateApp() override;

private:
    Profile profile_;
    SdkRandom random_;
    std::atomic<bool> initialized_ = false;
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
