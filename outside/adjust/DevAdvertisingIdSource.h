#pragma once
// A development stand-in for the Adjust SDK's advertising-id lookup: it answers with the
// profile's id, or else a stable id for this install (kept in the preferences store), after
// the profile's latency, on its own worker thread, as the real SDK would.
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "outside/common/Latency.h"
#include "outside/common/SdkWorker.h"
#include "sdk/core/outside/IAdvertisingIdSource.h"

namespace outside {

class DevAdvertisingIdSource final : public BrenmoorGames::Toolkin::IAdvertisingIdSource {
public:
    static constexpr const char* kPrefsKey = "DevAttribution.AdvertisingId";
    static constexpr const char* kTag = "Outside-Adjust";

    struct Profile {
        Latency latency{0.5, 0};
        /// Answered instead of this install's id when not empty (a listed test device, say).
        std::string advertisingId;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("advertisingId", advertisingId);
        }
    };

    /// `prefs` must outlive the source; a new install id is drawn from `random`. Main thread.
    DevAdvertisingIdSource(engine::PlayerPrefs& prefs, Profile profile, std::mt19937_64 random,
                           std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());
    DevAdvertisingIdSource(const DevAdvertisingIdSource&) = delete;
    DevAdvertisingIdSource& operator=(const DevAdvertisingIdSource&) = delete;

    /// Main thread; `onId` runs on the worker thread after the latency.
    void RequestGoogleAdId(std::function<void(std::string)> onId) override;

    /// The id of this install, made and stored on first use. Main thread.
    std::string InstallId();

private:
    engine::PlayerPrefs& prefs_;
    Profile profile_;
    std::mt19937_64 random_;
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
