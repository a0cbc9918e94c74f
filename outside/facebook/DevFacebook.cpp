/*
 * Plays out a scripted Facebook initialization on a worker thread. Init draws one latency, posts
 * the completion after it and schedules the profile's visibility changes relative to that same
 * moment. Callbacks therefore run on the worker, not on the caller's thread.
 */
#include "outside/facebook/DevFacebook.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevFacebook::kTag, text); }

}  // namespace

DevFacebook::DevFacebook(const OutsideProfiles& profiles)
    : DevFacebook(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {}

DevFacebook::DevFacebook(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

void DevFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility) {
    const double latency = random_.Draw(profile_.latency);
    Log(fmt::format("asked to initialize; {} in {:.2f} s", profile_.initSuccess ? "succeeds" : "fails", latency));
    worker_.PostAfter(latency, [this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so that code called from it already sees the final state.
        initialized_ = profile_.initSuccess;
        onInitComplete();
    });
    // A failed initialization still completes above but plays no visibility changes.
    if (!profile_.initSuccess || !onVisibility) return;
    for (const auto& change : profile_.visibility) {
        // With a latency of 0.4 s, a change at 2 s is posted for 2.4 s after the call.
        worker_.PostAfter(latency + change.afterSeconds, [onVisibility, shown = change.isGameShown] {
            Log(fmt::format("the game is {}", shown ? "shown again" : "hidden behind the SDK's screen"));
            onVisibility(shown);
        });
    }
}

void DevFacebook::ActivateApp() { Log(fmt::format("asked to activate the app (initialized: {})", IsInitialized())); }

}  // namespace outside
