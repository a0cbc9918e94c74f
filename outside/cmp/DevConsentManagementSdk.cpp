#include "outside/cmp/DevConsentManagementSdk.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {
using namespace BrenmoorGames::ConsentModule;

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevConsentManagementSdk::kTag, text); }

}  // namespace

DevConsentManagementSdk::DevConsentManagementSdk(const OutsideProfiles& profiles)
    : DevConsentManagementSdk(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {}

DevConsentManagementSdk::DevConsentManagementSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

void DevConsentManagementSdk::Initialize(OnReady onReady, OnError onError) {
    const double latency = random_.Draw(profile_.latency);
    // Where the player's place is unknown, the SDK asks: not asking is the risk.
    const bool collect = profile_.debugGeography != DebugGeography::NotEEA;
    if (profile_.initSuccess)
        Log(fmt::format("asked to initialize; ready in {:.2f} s, debug geography {}: consent {}", latency,
                        ToString(profile_.debugGeography), collect ? "must be collected" : "need not be collected"));
    else Log(fmt::format("asked to initialize; fails in {:.2f} s", latency));
    worker_.PostAfter(latency, [this, collect, onReady = std::move(onReady), onError = std::move(onError)] {
        if (profile_.initSuccess) onReady(CmpStatus{.shouldCollectConsent = collect});
        else onError(profile_.initError);
    });
}

void DevConsentManagementSdk::ShowFirstLayer(CmpLayout layout, OnDismissed onDismissed) {
    CloseLayer(fmt::format("first layer ({})", ToString(layout)), std::move(onDismissed));
}

void DevConsentManagementSdk::ShowSecondLayer(bool showCloseButton, OnDismissed onDismissed) {
    CloseLayer(fmt::format("second layer ({} close button, {} purposes)", showCloseButton ? "with" : "without",
                           profile_.purposes.size()),
               std::move(onDismissed));
}

void DevConsentManagementSdk::CloseLayer(const std::string& layer, OnDismissed onDismissed) {
    const double latency = random_.Draw(profile_.layerLatency);
    Log(fmt::format("shows its {}; closes in {:.2f} s with {}", layer, latency,
                    profile_.dismissWithoutResponse ? "no response" : ToString(Response())));
    worker_.PostAfter(latency, [this, onDismissed = std::move(onDismissed)] {
        if (profile_.dismissWithoutResponse) return onDismissed(std::nullopt);
        onDismissed(Response());
    });
}

CmpUserResponse DevConsentManagementSdk::Response() const {
    CmpUserResponse response;
    response.interaction = profile_.interaction;
    for (const Purpose& purpose : profile_.purposes) {
        bool status = purpose.granularStatus;
        if (profile_.interaction == CmpInteraction::AcceptAll) status = true;
        if (profile_.interaction == CmpInteraction::DenyAll) status = false;
        response.consents.push_back({purpose.templateId, status});
    }
    return response;
}

}  // namespace outside
