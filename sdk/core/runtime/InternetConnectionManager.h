#pragma once
// Watches network reachability: polls the system every 2 seconds of real time and raises
// NetworkReachabilityChanged once per change.
#include <optional>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "sdk/core/foundation/SingletonBehaviour.h"
#include "sdk/core/runtime/NetworkReachability.h"

namespace BrenmoorGames::Toolkin {

class InternetConnectionManager final : public SingletonBehaviour<InternetConnectionManager> {
public:
    static constexpr float kPollSeconds = 2.0f;

    /// Raised on the main thread with the new reachability. Subscribing is safe from any thread.
    static inline engine::Event<NetworkReachability> NetworkReachabilityChanged;

    /// The last known reachability; the first read asks the system (without an event).
    static NetworkReachability GetNetworkReachability();
    /// Stores a changed value, raises the event and logs it; an equal value does nothing.
    static void SetNetworkReachability(NetworkReachability reachability);

    /// The start-up hook: creates the manager, which starts polling.
    static void Inject();

    void Awake() override;

private:
    static engine::Routine Poll();

    // Empty until the first read or poll of each launch.
    static std::optional<NetworkReachability>& Cached();
    engine::RoutineHandle internetRoutine_;
};

}  // namespace BrenmoorGames::Toolkin
