/*
 * Assembles the Firebase products around one shared worker and random source, and links analytics
 * to remote config. The public constructor taking profiles delegates twice, so that files are read
 * once and their contents then moved into the members.
 */
#include "outside/firebase/DevFirebase.h"

namespace outside {
// Carries what Load read from one constructor to the next.
struct DevFirebase::Loaded {
    FirebaseProfile profile;
    RemoteConfigTemplate serverTemplate;
    std::string serverText;
};

DevFirebase::Loaded DevFirebase::Load(const OutsideProfiles& profiles) {
    auto profile = profiles.Read<FirebaseProfile>(kSdk);
    Loaded loaded{std::move(profile), {}, {}};
    // Without a named template, the template and its text stay empty.
    if (!loaded.profile.remoteConfig.serverTemplate.empty())
        loaded.serverTemplate = RemoteConfigTemplate::Load(profiles.resources(), loaded.profile.remoteConfig.serverTemplate,
                                                           &loaded.serverText);
    return loaded;
}

DevFirebase::DevFirebase(const OutsideProfiles& profiles, EventLog* eventLog)
    : DevFirebase(Load(profiles), profiles, eventLog) {}

DevFirebase::DevFirebase(Loaded loaded, const OutsideProfiles& profiles, EventLog* eventLog)
    : DevFirebase(std::move(loaded.profile), std::move(loaded.serverTemplate), profiles.seed().EngineFor(kSdk),
                  profiles.clock(), profiles.dataFolder(), std::move(loaded.serverText), eventLog) {}

// Members initialize in declaration order, so the products receive a reference to worker_ before
// it is constructed; their constructors may store it but not use it. The clock is moved only into
// worker_, the last to need it.
DevFirebase::DevFirebase(FirebaseProfile profile, RemoteConfigTemplate serverTemplate, std::mt19937_64 random,
                         std::shared_ptr<OutsideClock> clock, std::filesystem::path dataFolder,
                         std::string serverText, EventLog* eventLog)
    : random_(std::move(random)),
      app_(profile.app, worker_, random_),
      remoteConfig_(profile.remoteConfig, std::move(serverTemplate), std::move(serverText), worker_, random_, clock,
                    dataFolder),
      analytics_(profile.analytics, worker_, random_, dataFolder, eventLog),
      messaging_(profile.messaging, worker_, random_),
      worker_(std::string(kFirebaseTag), std::move(clock)) {
    analytics_.OnUserProperty(
        [this](const std::string& name, const std::string& value) { remoteConfig_.SetUserProperty(name, value); });
    // Posts to the worker, so it has to wait for the constructor body.
    analytics_.ResumeDeliveries();
}

// Runs while all members still exist, since due tasks use the products.
DevFirebase::~DevFirebase() { worker_.RunDue(); }

}  // namespace outside
