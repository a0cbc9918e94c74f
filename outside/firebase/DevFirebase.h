#pragma once
// The Firebase substitute: its products share one worker thread and one seeded engine, as
// the real SDK's products share its threads.
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/firebase/DevCrashReporting.h"
#include "outside/firebase/DevFirebaseAnalytics.h"
#include "outside/firebase/DevFirebaseApp.h"
#include "outside/firebase/DevMessaging.h"
#include "outside/firebase/DevRemoteConfig.h"
#include "outside/firebase/FirebaseTag.h"

namespace outside {

class EventLog;

class DevFirebase {
public:
    static constexpr const char* kSdk = "Firebase";

    /// Throws ProfileError for a bad profile or server template. Analytics writes what it is
    /// sent to `eventLog` (null: nowhere), which must outlive this.
    explicit DevFirebase(const OutsideProfiles& profiles, EventLog* eventLog = nullptr);
    /// `serverText` is the packaged template's text, kept in `dataFolder` once fetched.
    DevFirebase(FirebaseProfile profile, RemoteConfigTemplate serverTemplate, std::mt19937_64 random,
                std::shared_ptr<OutsideClock> clock = OutsideClock::Wall(), std::filesystem::path dataFolder = {},
                std::string serverText = {}, EventLog* eventLog = nullptr);

    /// Lets the worker take what it was handed last (an event logged in the final frame).
    ~DevFirebase();
    DevFirebase(const DevFirebase&) = delete;
    DevFirebase& operator=(const DevFirebase&) = delete;

    DevFirebaseApp& app() { return app_; }
    DevCrashReporting& crashReporting() { return crashReporting_; }
    DevRemoteConfig& remoteConfig() { return remoteConfig_; }
    DevFirebaseAnalytics& analytics() { return analytics_; }
    DevMessaging& messaging() { return messaging_; }

private:
    struct Loaded;
    static Loaded Load(const OutsideProfiles& profiles);
    DevFirebase(Loaded loaded, const OutsideProfiles& profiles, EventLog* eventLog);

    SdkRandom random_;
    DevFirebaseApp app_;
    DevCrashReporting crashReporting_;
    DevRemoteConfig remoteConfig_;
    DevFirebaseAnalytics analytics_;
    DevMessaging messaging_;
    SdkWorker worker_;  // last: it stops before the products go
};

}  // namespace outside
