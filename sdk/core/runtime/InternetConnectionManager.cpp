/*
 * Polls the system's reachability in an endless routine and passes each answer through
 * SetNetworkReachability, which drops repeats. The value is cached per launch, and readers share
 * that cache with the poll.
 */
#include "sdk/core/runtime/InternetConnectionManager.h"

#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/SystemReachability.h"

namespace BrenmoorGames::Toolkin {
namespace {
struct ReachabilityCache {
    std::optional<NetworkReachability> value;
    std::uint64_t launch = 0;
} networkReachability;
}  // namespace

std::optional<NetworkReachability>& InternetConnectionManager::Cached() {
    // A new launch number empties the cache, so a value from an earlier world is not reused.
    if (networkReachability.launch != StartupHooks::CurrentLaunch())
        networkReachability = {std::nullopt, StartupHooks::CurrentLaunch()};
    return networkReachability.value;
}

NetworkReachability InternetConnectionManager::GetNetworkReachability() {
    auto& cached = Cached();
    if (!cached) cached = SystemReachability::Current();
    return *cached;
}

void InternetConnectionManager::SetNetworkReachability(NetworkReachability reachability) {
    auto& cached = Cached();
    // An empty cache equals no value, so the first poll of a launch raises the event unless a read
    // has already stored the same answer.
    if (cached == reachability) return;
    // Stored before the event, so a handler that reads the reachability gets the new value.
    cached = reachability;
    NetworkReachabilityChanged.Invoke(reachability);
    try {
        BrenmoorGames::Utilities::LogManager::GetLogger("[InternetConnectionManager]")
            .DebugFormat("Internet Reachability changed to: {0}", ToString(reachability));
    } catch (...) {
        // Losing a log line must not stop the watcher.
    }
}

void InternetConnectionManager::Inject() { Instance(); }

void InternetConnectionManager::Awake() {
    // Keeps a single poll alive if Awake runs again.
    if (!internetRoutine_ || !engine::World::Current().routines.IsRunning(internetRoutine_))
        internetRoutine_ = StartRoutine(Poll());
}

engine::Routine InternetConnectionManager::Poll() {
    for (;;) {
        SetNetworkReachability(SystemReachability::Current());
        co_await engine::WaitForSecondsRealtime{kPollSeconds};
    }
}

}  // namespace BrenmoorGames::Toolkin
