#pragma once
// Analytics services that only record what the SDK or the game hands them: one line per call,
// so a test compares the calls in their order, and each custom event as sent. Parameters read
// "{key=value, ...}" in the order sent.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/analytics/IAdjustAnalyticsService.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"

namespace analyticstest {

inline std::string RecordedParameters(const BrenmoorGames::TallioModule::AnalyticsParameters& parameters) {
    std::string text = "{";
    for (const auto& [key, value] : parameters) {
        if (text.size() > 1) text += ", ";
        text += key + "=" + BrenmoorGames::TallioModule::ToText(value);
    }
    return text + "}";
}

/// One custom event as sent.
struct SentEvent {
    std::string name;
    BrenmoorGames::TallioModule::AnalyticsParameters parameters;

    /// The parameter's value as text; "<absent>" without it.
    std::string Text(const std::string& key) const {
        auto it = parameters.find(key);
        return it == parameters.end() ? "<absent>" : BrenmoorGames::TallioModule::ToText(it->second);
    }
};

/// The calls as lines: "custom NAME {...}", "ecpm NAME AMOUNT USD", "revenue ..." and "impression ...".
class RecordedCalls {
public:
    std::vector<std::string> lines;
    std::vector<SentEvent> sent;  // the custom events

    void RecordCustom(const std::string& eventName, const BrenmoorGames::TallioModule::AnalyticsParameters& p) {
        lines.push_back(fmt::format("custom {} {}", eventName, RecordedParameters(p)));
        sent.push_back({eventName, p});
    }
    /// The lines that begin with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    /// The event names (second words) of the lines that begin with `prefix`.
    std::vector<std::string> Names(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : Starting(prefix)) {
            const auto begin = line.find(' ') + 1;
            out.push_back(line.substr(begin, line.find(' ', begin) - begin));
        }
        return out;
    }
};

class RecordingAdjust final : public BrenmoorGames::TallioModule::IAdjustAnalyticsService, public RecordedCalls {
public:
    void WhenReady(ReadyCallback callback) override { callback(BrenmoorGames::Toolkin::InitializationResult::Initialized); }
    void Initialize() override {}
    bool Ready() const override { return true; }
    void SendCustom(const std::string& eventName, const BrenmoorGames::TallioModule::AnalyticsParameters& p) override {
        RecordCustom(eventName, p);
    }
    void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                       const std::string& placement, const std::string& sdkSource, const std::string& currency) override {
        lines.push_back(
            fmt::format("revenue {} {}; {}; {}; {}; {}", revenue, currency, networkName, adUnitId, placement, sdkSource));
    }
    void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) override {
        lines.push_back(fmt::format("ecpm {} {} {}", eventName, ecpm, currency));
    }
};

class RecordingFirebase final : public BrenmoorGames::TallioModule::IFirebaseAnalyticsService, public RecordedCalls {
public:
    void WhenReady(ReadyCallback callback) override { callback(BrenmoorGames::Toolkin::InitializationResult::Initialized); }
    void Initialize() override {}
    bool Ready() const override { return true; }
    void SendCustom(const std::string& eventName, const BrenmoorGames::TallioModule::AnalyticsParameters& p) override {
        RecordCustom(eventName, p);
    }
    void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                          const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                          const BrenmoorGames::TallioModule::AnalyticsParameters& extra) override {
        lines.push_back(fmt::format("impression {} {}; {}; {}; {}; {} {}", revenue, currency, networkName, adUnitId,
                                    adFormat, sdkSource, RecordedParameters(extra)));
    }
};

/// Both recorders registered with Tallio for the life of the object (Tallio is reset with the
/// test world, before the recorders go).
struct RecordingAnalytics {
    RecordingAnalytics() {
        BrenmoorGames::TallioModule::Tallio::RegisterService(adjust);
        BrenmoorGames::TallioModule::Tallio::RegisterService(firebase);
    }
    RecordingAdjust adjust;
    RecordingFirebase firebase;
};

}  // namespace analyticstest
