/*
 * Plays the dependency check out of the profile. The calling thread draws the latency and logs the
 * coming answer, and the worker hands over a fault or a status once that time has passed. Only a
 * check that ends as Available makes the default app visible, so DefaultInstance gives nothing
 * before it.
 */
#include "outside/firebase/DevFirebaseApp.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"
#include "outside/firebase/FirebaseTag.h"

namespace outside {

using BrenmoorGames::Toolkin::DependencyStatus;
using BrenmoorGames::Toolkin::TaskOutcome;

DevFirebaseApp::DevFirebaseApp(FirebaseProfile::App profile, SdkWorker& worker, SdkRandom& random)
    : profile_(std::move(profile)), worker_(worker), random_(random) {}

void DevFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(TaskOutcome, DependencyStatus)> onDone) {
    const double latency = random_.Draw(profile_.latency);
    const std::string answer = profile_.checkFault.empty() ? std::string(ToString(profile_.dependencyStatus))
                                                            : "a fault: " + profile_.checkFault;
    LogFirebase(fmt::format("asked to check and fix dependencies; answers {} in {:.2f} s", answer, latency));
    worker_.PostAfter(latency, [this, onDone = std::move(onDone)] {
        // A fault leaves available_ as it was, so an earlier successful check still counts.
        if (!profile_.checkFault.empty()) return onDone(TaskOutcome::Faulted(profile_.checkFault), DependencyStatus::UnavailableOther);
        {
            // The lock ends before onDone runs, because the callback may call DefaultInstance,
            // which takes the same non-recursive mutex.
            std::lock_guard lock(mutex_);
            available_ = profile_.dependencyStatus == DependencyStatus::Available;
        }
        onDone(TaskOutcome::Completed(), profile_.dependencyStatus);
    });
}

std::optional<BrenmoorGames::Toolkin::FirebaseAppInfo> DevFirebaseApp::DefaultInstance() const {
    std::lock_guard lock(mutex_);
    if (!available_) return std::nullopt;
    return BrenmoorGames::Toolkin::FirebaseAppInfo{"[DEFAULT]", profile_.projectId};
}

}  // namespace outside
