#pragma once
// The engine's online services: initialization ends in the profile's state (or a fault)
// after its latency, on the substitute's own thread.
#include <atomic>
#include <string>

#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "sdk/core/outside/EngineServicesSdk.h"

namespace outside {

class DevEngineServices final : public BrenmoorGames::Toolkin::EngineServicesSdk {
public:
    static constexpr const char* kSdk = "EngineServices";
    static constexpr const char* kTag = "Outside-EngineServices";

    struct Profile {
        Latency latency{0.3, 0.2};
        /// The state once initialization is over.
        BrenmoorGames::Toolkin::ServicesInitializationState stateAfterInitialize =
            BrenmoorGames::Toolkin::ServicesInitializationState::Initialized;
        /// When not empty the initialization faults with this message, leaving the state Uninitialized.
        std::string fault;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("stateAfterInitialize", stateAfterInitialize);
            v.Field("fault", fault);
        }
    };

    explicit DevEngineServices(const OutsideProfiles& profiles);
    DevEngineServices(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());

    void InitializeAsync(BrenmoorGames::Toolkin::ServicesInitializationOptions options,
                         std::function<void(BrenmoorGames::Toolkin::TaskOutcome)> onDone) override;
    BrenmoorGames::Toolkin::ServicesInitializationState State() const override { return state_; }
    void SetExternalUserId(std::string id) override;

private:
    Profile profile_;
    SdkRandom random_;
    std::atomic<BrenmoorGames::Toolkin::ServicesInitializationState> state_ =
        BrenmoorGames::Toolkin::ServicesInitializationState::Uninitialized;
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
