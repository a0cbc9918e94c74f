#pragma once
// The Firebase app, as the Firebase bridge uses it.
#include <functional>
#include <optional>
#include <string>

#include "sdk/core/outside/DependencyStatus.h"
#include "sdk/core/outside/TaskOutcome.h"

namespace BrenmoorGames::Toolkin {

/// The default Firebase app object.
struct FirebaseAppInfo {
    std::string name;
    std::string projectId;
};

class FirebaseAppSdk {
public:
    virtual ~FirebaseAppSdk() = default;

    /// Checks and fixes the app's dependencies. `onDone` runs once, on the SDK's worker
    /// thread, with the status; when the outcome is faulted the status means nothing.
    /// Main thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(TaskOutcome, DependencyStatus)> onDone) = 0;

    /// The default app; empty until a dependency check has answered Available. Any thread.
    virtual std::optional<FirebaseAppInfo> DefaultInstance() const = 0;
};

}  // namespace BrenmoorGames::Toolkin
