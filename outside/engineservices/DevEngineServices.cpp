/*
 * Plays out a services start-up as its profile dictates. InitializeAsync draws a latency and posts
 * the ending to the worker, which sets the final state and then reports the outcome through onDone
 * on its own thread.
 */
#include "outside/engineservices/DevEngineServices.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {

using BrenmoorGames::Toolkin::ServicesInitializationState;
using BrenmoorGames::Toolkin::TaskOutcome;

void Log(std::string_view text) {
    engine::PlatformLog::Write(engine::LogSeverity::Debug, DevEngineServices::kTag, text);
}

}  // namespace

DevEngineServices::DevEngineServices(const OutsideProfiles& profiles)
    : DevEngineServices(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {}

DevEngineServices::DevEngineServices(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

void DevEngineServices::InitializeAsync(BrenmoorGames::Toolkin::ServicesInitializationOptions options,
                                        std::function<void(TaskOutcome)> onDone) {
    // Drawn at the call, not on the worker, so the log line can announce the delay and the ending
    // beforehand.
    const double latency = random_.Draw(profile_.latency);
    const std::string outcome =
        profile_.fault.empty() ? "ends " + std::string(ToString(profile_.stateAfterInitialize)) : "faults: " + profile_.fault;
    Log(fmt::format("asked to initialize in environment \"{}\"; {} in {:.2f} s", options.environmentName, outcome,
                    latency));
    // Set before posting: with a tiny latency the worker could finish first, and this line would
    // then overwrite the final state.
    state_ = ServicesInitializationState::Initializing;
    worker_.PostAfter(latency, [this, onDone = std::move(onDone)] {
        if (!profile_.fault.empty()) {
            // In both endings the state changes before onDone, so a callback that reads it sees
            // the result.
            state_ = ServicesInitializationState::Uninitialized;
            return onDone(TaskOutcome::Faulted(profile_.fault));
        }
        // Without a fault the task counts as completed whatever state the profile names.
        state_ = profile_.stateAfterInitialize;
        onDone(TaskOutcome::Completed());
    });
}

void DevEngineServices::SetExternalUserId(std::string id) { Log("asked to set the external user id " + id); }

}  // namespace outside
