#pragma once
#include <cstdint>

namespace BrenmoorGames::NimbraModule {

/// How the Firebase provider fetches (the asset "Config/FirebaseRemoteConfigServiceConfig").
struct FirebaseRemoteConfigServiceConfig {
    /// Handed to Firebase's config settings, milliseconds.
    std::uint64_t fetchTimeout = 5000;
    /// The cache expiration passed with the fetch, milliseconds.
    std::uint64_t fetchCacheDuration = 5000;

    template <class V>
    void Describe(V& v) {
        v.Field("fetchTimeout", fetchTimeout);
        v.Field("fetchCacheDuration", fetchCacheDuration);
    }
};

}  // namespace BrenmoorGames::NimbraModule
