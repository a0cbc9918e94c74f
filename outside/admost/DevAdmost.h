#pragma once
// The Admost substitute: a start that succeeds or fails as its profile says, after its
// latency, on its own thread; remote configuration values that the SDK holds once started;
// and the attribution hand-over, logged.
#include <map>
#include <mutex>
#include <string>

#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "sdk/analytics/outside/AdmostAttributionSdk.h"
#include "sdk/core/outside/AdmostSdk.h"
#include "sdk/remoteconfig/outside/AdmostRemoteConfigSdk.h"

namespace outside {

class DevAdmost final : public BrenmoorGames::Toolkin::AdmostSdk,
                        public BrenmoorGames::NimbraModule::AdmostRemoteConfigSdk,
                        public BrenmoorGames::TallioModule::AdmostAttributionSdk {
public:
    static constexpr const char* kSdk = "Admost";
    static constexpr const char* kTag = "Outside-Admost";

    struct Profile {
        Latency latency{0.6, 0.4};
        bool initSuccess = true;
        /// The SDK's message when the start fails.
        std::string errorMessage = "Admost initialization failed";
        /// The remote configuration, as text by key; read once the SDK has started.
        std::map<std::string, std::string> remoteConfig;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("initSuccess", initSuccess);
            v.Field("errorMessage", errorMessage);
            v.Field("remoteConfig", remoteConfig);
        }
    };

    explicit DevAdmost(const OutsideProfiles& profiles);
    DevAdmost(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());

    void Start(BrenmoorGames::Toolkin::AdmostStartConfig config, InitializedHandler onInitialized) override;

    bool GetBool(const std::string& key, bool defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;

    void SetAdjustUserId(std::string adid) override;

private:
    /// The remote text of `key`, when the SDK has started and holds one.
    const std::string* Remote(const std::string& key) const;

    Profile profile_;
    SdkRandom random_;
    mutable std::mutex mutex_;
    bool started_ = false;
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
