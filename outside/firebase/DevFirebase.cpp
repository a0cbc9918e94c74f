#include "outside/firebase/DevFirebase.h"

namespace outside {
struct DevFirebase::Loaded {
    FirebaseProfile profile;
    RemoteConfigTemplate serverTemplate;
};

DevFirebase::Loaded DevFirebase::Load(const OutsideProfiles& profiles) {
    auto profile = profiles.Read<FirebaseProfile>(kSdk);
    auto serverTemplate = profile.remoteConfig.serverTemplate.empty()
                              ? RemoteConfigTemplate{}
                              : RemoteConfigTemplate::Load(profiles.resources(), profile.remoteConfig.serverTemplate);
    return {std::move(profile), std::move(serverTemplate)};
}

DevFirebase::DevFirebase(const OutsideProfiles& profiles) : DevFirebase(Load(profiles), profiles) {}

DevFirebase::DevFirebase(Loaded loaded, const OutsideProfiles& profiles)
    : DevFirebase(std::move(loaded.profile), std::move(loaded.serverTemplate), profiles.seed().EngineFor(kSdk),
                  profiles.clock()) {}

DevFirebase::DevFirebase(FirebaseProfile profile, RemoteConfigTemplate serverTemplate, std::mt19937_64 random,
                         std::shared_ptr<OutsideClock> clock)
    : random_(std::move(random)),
      app_(profile.app, worker_, random_),
      remoteConfig_(profile.remoteConfig, std::move(serverTemplate), worker_, random_),
      messaging_(profile.messaging, worker_, random_),
      worker_(std::string(kFirebaseTag), std::move(clock)) {}

}  // namespace outside
