/*
 * Simulates the Firebase app from a profile: the check is posted to the worker, and its status
 * decides whether the default app can be read.
 */
#pragma once
#include <mutex>
#include <optional>

#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/firebase/FirebaseProfile.h"
#include "sdk/core/outside/FirebaseAppSdk.h"

namespace outside {

/// The Firebase app: its dependency check answers the profile's status after its latency.
class DevFirebaseApp final : public BrenmoorGames::Toolkin::FirebaseAppSdk {
public:
    DevFirebaseApp(FirebaseProfile::App profile, SdkWorker& worker, SdkRandom& random);

    void CheckAndFixDependenciesAsync(
        std::function<void(BrenmoorGames::Toolkin::TaskOutcome, BrenmoorGames::Toolkin::DependencyStatus)> onDone)
        override;
    std::optional<BrenmoorGames::Toolkin::FirebaseAppInfo> DefaultInstance() const override;

private:
    FirebaseProfile::App profile_;
    // Held by reference, and posted answers capture this object, so it must still exist when the
    // worker runs them.
    SdkWorker& worker_;
    SdkRandom& random_;
    mutable std::mutex mutex_;
    // Guarded by mutex_, since the worker writes it and callers of DefaultInstance read it.
    bool available_ = false;
};

}  // namespace outside
