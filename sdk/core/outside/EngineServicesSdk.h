#pragma once
// The engine's online-services platform, as the engine bridge starts it.
#include <functional>
#include <string>
#include <string_view>

#include "sdk/core/outside/TaskOutcome.h"

namespace BrenmoorGames::Toolkin {

enum class ServicesInitializationState { Uninitialized, Initializing, Initialized };

inline std::string_view ToString(ServicesInitializationState state) {
    switch (state) {
    case ServicesInitializationState::Uninitialized: return "Uninitialized";
    case ServicesInitializationState::Initializing: return "Initializing";
    case ServicesInitializationState::Initialized: return "Initialized";
    }
    return "Uninitialized";
}

inline bool ParseEnum(std::string_view name, ServicesInitializationState& state) {
    for (auto candidate : {ServicesInitializationState::Uninitialized, ServicesInitializationState::Initializing,
                           ServicesInitializationState::Initialized}) {
        if (ToString(candidate) == name) {
            state = candidate;
            return true;
        }
    }
    return false;
}

struct ServicesInitializationOptions {
    std::string environmentName = "production";
};

class EngineServicesSdk {
public:
    virtual ~EngineServicesSdk() = default;

    /// Starts the platform. `onDone` runs once, on the SDK's worker thread, when the attempt
    /// is over; success is read from State() afterwards. Main thread.
    virtual void InitializeAsync(ServicesInitializationOptions options, std::function<void(TaskOutcome)> onDone) = 0;
    /// Any thread.
    virtual ServicesInitializationState State() const = 0;
    /// Main thread.
    virtual void SetExternalUserId(std::string id) = 0;
};

}  // namespace BrenmoorGames::Toolkin
