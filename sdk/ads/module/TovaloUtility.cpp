/*
 * Turns loaded ads, ad errors and impression revenue into Firebase and Adjust events. Loads and
 * errors go to Firebase alone, while a revenue report must first pass a check of its records and
 * its amount and then runs through a fixed series of senders. Two pieces of state outlast a call:
 * the latest report of each ad unit, used to spot repeats, and the lifetime sum kept through
 * Tovalo. The switches are looked up through Settings() when a sender runs, and a service that
 * comes back null means its event is skipped, not queued.
 */
#include "sdk/ads/module/TovaloUtility.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <vector>

#include <fmt/format.h>

#include "sdk/ads/module/Tovalo.h"
#include "sdk/analytics/IAdjustAnalyticsService.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"
#include "sdk/analytics/TallioUtility.h"
#include "sdk/core/logging/LogManager.h"

namespace BrenmoorGames::TovaloModule {
namespace {

using TallioModule::AnalyticsParameters;
using TallioModule::IAdjustAnalyticsService;
using TallioModule::IFirebaseAnalyticsService;
using TallioModule::Tallio;
using TallioModule::TallioUtility;

const char* RevenueTruth(bool value) { return value ? "True" : "False"; }

/// Who showed the ad, as every ad event of Firebase begins. The events' parameters go out in
/// the order their dashboards list them.
AnalyticsParameters RevenueAdParameters(const AdDTO& ad) {
    return {{"ad_platform", ad.MediationSource}, {"ad_source", ad.Source}, {"ad_unit_name", ad.Id}, {"ad_format", ad.Format}};
}

/// "INTER" → "inter_loaded".
std::string LoadedEventName(std::string format) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII. The string came in by value, so lowering it
    // in place leaves the caller's format untouched.
    std::ranges::transform(format, format.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return format + "_loaded";
}

}  // namespace

Utilities::ILog& TovaloUtility::Logger() { return Utilities::LogManager::GetLogger(Tovalo::kTag); }

// While Tovalo has no configuration, the senders work with a default-constructed one, so they
// never have to test for null. The defaults are a function static, which keeps the returned
// reference valid after the call.
const TovaloConfig& TovaloUtility::Settings() {
    static const TovaloConfig defaults;
    const TovaloConfig* config = Tovalo::Config();
    return config ? *config : defaults;
}

void TovaloUtility::SendAdData(const AdData& ad) {
    if (!ad) return;
    AnalyticsParameters parameters = RevenueAdParameters(*ad);
    parameters["ad_tag"] = ad->Tag;
    parameters["ad_loading_duration"] = ad->LoadingDuration();
    parameters["ad_waterfall_latency"] = ad->WaterfallLatency;
    Logger().Info("Sending ad data events to Firebase...");
    if (auto* firebase = Tallio::Service<IFirebaseAnalyticsService>())
        firebase->SendCustom(LoadedEventName(ad->Format), parameters);
}

void TovaloUtility::SendAdErrorData(const AdData& ad, const AdErrorData& error) {
    if (!ad || !error) return;
    AnalyticsParameters parameters = RevenueAdParameters(*ad);
    parameters["ad_tag"] = ad->Tag;
    parameters["ad_error_type"] = std::string(ToString(error->OpType));
    parameters["ad_error_reason"] = error->Reason;
    if (auto* firebase = Tallio::Service<IFirebaseAnalyticsService>()) firebase->SendCustom(kErrorEventName, parameters);
}

void TovaloUtility::ProcessRevenue(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules) {
    ProcessAndSendRevenueData(ad, revenue, rules);
}

// The order matters: both checks come before any sender, so a rejected report leaves no event, no
// stored report and no change to the lifetime sum.
void TovaloUtility::ProcessAndSendRevenueData(const AdData& ad, const AdRevenueData& revenue, const RevenueRules& rules) {
    if (!ad || !revenue) {
        Logger().Error("A revenue report without its ad or revenue record was dropped.");
        return;
    }
    const double amount = revenue->Revenue();
    // One NaN or infinity added to the lifetime sum would spoil every later sum, so the amount is
    // tested before anything uses it.
    if (!UsableRevenue(amount)) {
        Logger().ErrorFormat("Revenue {0} of {1} ({2}, {3}) is not a valid amount. It is neither sent nor counted.",
                             amount, ad->Id, ad->Format, ad->Source);
        return;
    }
    // This only reports a repeat. The revenue of a duplicate is still sent and counted by the
    // steps below.
    CheckDuplicate(ad, revenue);
    SendEcpmEvents(*ad, *revenue, rules);
    SendAdRevenueToAdjust(*ad, *revenue);
    SendAdRevenueToFirebase(*ad, *revenue);
    SendCumulativeRevenueEvents(*revenue, rules);
    SendCustomRevenueEvents(*ad, *revenue, rules);
}

// Compares the report with the last one of the same ad unit and sends a RevenueDuplicate error if
// they match. A standard exception in here is logged and goes no further, so the remaining revenue
// steps still run.
void TovaloUtility::CheckDuplicate(const AdData& ad, const AdRevenueData& revenue) {
    try {
        RevenueDataContainer report{ad, revenue};
        if (auto stored = latestReports_.find(ad->Id); stored != latestReports_.end()) {
            if (stored->second.SameReportAs(report)) {
                const std::chrono::duration<double> elapsed = report.stamp - stored->second.stamp;
                auto error = std::make_shared<AdErrorDTO>();
                error->OpType = AdOpError::RevenueDuplicate;
                // The reason packs two numbers into one text, the seconds between the reports and
                // the amount: 2.5 seconds and 0.01 dollars give "2.5|0.01".
                error->Reason = fmt::format("{0}|{1}", elapsed.count(), revenue->Revenue());
                SendAdErrorData(ad, error);
            }
            // emplace leaves an existing entry as it is, so the old report has to go first. It is
            // replaced whether or not it matched, so each report is compared with its direct
            // predecessor only.
            latestReports_.erase(stored);
        }
        latestReports_.emplace(ad->Id, std::move(report));
    } catch (const std::exception& e) {
        Logger().Error(e.what());
    }
}

void TovaloUtility::SendEcpmEvents(const AdDTO& ad, const AdRevenueDTO& revenue, const RevenueRules& rules) {
    const TovaloConfig& config = Settings();
    const double ecpmInDollar = revenue.EcpmInDollar();
    Logger().DebugFormat("Revenue in dollars: {0}", revenue.Revenue());
    // The limit itself is already too high. Only the eCPM events are dropped; the later steps
    // still send and count this revenue.
    if (ecpmInDollar >= config.MaxEcpmThreshold) {
        Logger().Warn(fmt::format("ecpmInDollar ({0}) is higher than maxEcpmThreshold ({1}). Not sending this event.",
                                  ecpmInDollar, config.MaxEcpmThreshold));
        return;
    }
    // Highest first whatever the list's order; equal values keep it.
    std::vector<int> thresholds = rules.ecpmThresholds;
    // With the highest first, the first threshold that is reached is also the best one, which the
    // break at the end of the loop relies on. The sort works on a copy because the rules are
    // const.
    std::ranges::stable_sort(thresholds, std::greater<>{});
    for (const int threshold : thresholds) {
        if (threshold < 0) {
            // It would be reached by every impression, under a name no dashboard expects.
            Logger().Warn(fmt::format("eCPM threshold {0} of {1} is negative. Skipping it.", threshold, ad.Format));
            continue;
        }
        Logger().DebugFormat("ecpmInDollar: {0} < ecpmEventThreshold: {1} = {2}", ecpmInDollar, threshold,
                             RevenueTruth(ecpmInDollar < threshold));
        // Reaching a threshold exactly counts. For an eCPM of 25 dollars and the list 10, 50, 20,
        // the loop skips 50 and sends 20; 10 follows only with CumulativeEcpmEvents on.
        if (threshold > ecpmInDollar) {
            Logger().Debug("skipping this threshold...");
            continue;
        }
        const std::string name = TallioUtility::GetECPMEventName(threshold);
        if (!config.SendEcpmEventsToAdjust) {
            Logger().Info("Sending ECPM events to Adjust is disabled.");
        } else if (auto* adjust = Tallio::Service<IAdjustAnalyticsService>()) {
            adjust->SendECPMEvent(name, revenue.Revenue(), kCurrency);
            Logger().DebugFormat("Sent ECPM Event to Adjust: {0}; {1}", name, revenue.Revenue());
        }
        if (!config.SendEcpmEventsToFirebase) {
            Logger().Info("Sending ECPM events to Firebase is disabled.");
        } else if (auto* firebase = Tallio::Service<IFirebaseAnalyticsService>()) {
            // The value is the revenue of this one impression, not the threshold in the event's
            // name. The cast drops any fraction of the eCPM before it becomes text.
            firebase->SendCustom(name, {{"currency", std::string(kCurrency)},
                                        {"value", revenue.Revenue()},
                                        {"ecpm", std::to_string(static_cast<std::int64_t>(revenue.Ecpm()))},
                                        {"ecpm_cumulative", revenue.Revenue()}});
            Logger().DebugFormat("Sent ECPM Event to Firebase: {0}; {1} USD; ecpm = {2}", name, revenue.Revenue(),
                                 revenue.Ecpm());
        }
        // The first threshold reached ends the loop even if a switch or a null service kept its
        // event from going out; no lower one takes its place.
        if (!config.CumulativeEcpmEvents) break;
    }
}

void TovaloUtility::SendAdRevenueToAdjust(const AdDTO& ad, const AdRevenueDTO& revenue) {
    if (!Settings().SendAdRevenueEventsToAdjust) {
        Logger().Info("Sending ad revenue events to Adjust is disabled.");
        return;
    }
    auto* adjust = Tallio::Service<IAdjustAnalyticsService>();
    if (!adjust) return;
    adjust->SendAdRevenue(revenue.Revenue(), ad.Source, ad.Id, ad.Tag, ad.MediationSource, kCurrency);
    Logger().DebugFormat("Sent ad revenue event to Adjust: {0}; {1}; {2}; {3}; {4}", revenue.Revenue(), ad.Source, ad.Id,
                         ad.Tag, ad.MediationSource);
}

void TovaloUtility::SendAdRevenueToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue) {
    if (!Settings().SendAdRevenueEventsToFirebase) {
        Logger().Info("Sending ad revenue events to Firebase is disabled.");
        return;
    }
    auto* firebase = Tallio::Service<IFirebaseAnalyticsService>();
    if (!firebase) return;
    firebase->SendAdImpression(revenue.Revenue(), ad.Source, ad.Id, ad.Format, ad.MediationSource, kCurrency,
                               {{"ad_network_placement", ad.NetworkPlacement}});
    Logger().DebugFormat("Sent ad revenue event to Firebase: {0}; {1}; {2}; {3}; {4}", revenue.Revenue(), ad.Source,
                         ad.Id, ad.Format, ad.MediationSource);
}

// Adds the revenue to the stored lifetime sum and sends events for the thresholds this step
// crossed. Unlike the eCPM thresholds, these need no order: each is tested by itself, and one
// large revenue can cross several.
void TovaloUtility::SendCumulativeRevenueEvents(const AdRevenueDTO& revenue, const RevenueRules& rules) {
    const TovaloConfig& config = Settings();
    double previous = Tovalo::CumulativeRevenue();
    if (!UsableRevenue(previous)) {
        Logger().ErrorFormat("The lifetime ad revenue in the store reads {0}, which no sum of revenues gives. "
                             "Counting again from 0.",
                             previous);
        // After this restart, thresholds passed earlier can be crossed and sent again.
        previous = 0;
    }
    const double next = previous + revenue.Revenue();
    // Stored before the events and whatever the switches say. A crossing whose event is switched
    // off or finds no service is therefore not made up for later.
    Tovalo::SetCumulativeRevenue(next);
    Logger().DebugFormat("Cumulative Revenue in dollars is now: {0}", next);
    for (const int threshold : rules.cumulativeRevenueThresholds) {
        // Thresholds are whole cents. Dividing by 100.0 keeps the fraction, so 50 becomes 0.5
        // where integer division would give 0.
        const double thresholdInDollars = threshold / 100.0;
        // Open below and closed above, so neighbouring steps never both claim a threshold. Going
        // from 0.98 to 1.02 crosses 100 cents; the next step starts at 1.02 and does not. A
        // threshold of 0 or less is never crossed, as the sum starts no lower than 0.
        const bool crossed = previous < thresholdInDollars && thresholdInDollars <= next;
        Logger().DebugFormat("newCumulativeRevenue: {0} >= thresholdInDollars: {1} > previousCumulativeRevenue: {2} = {3}",
                             next, thresholdInDollars, previous, RevenueTruth(crossed));
        if (!crossed) continue;
        Logger().DebugFormat("Sending the cumulative revenue events after passing threshold: {0} cents", threshold);
        const std::string name = TallioUtility::GetCumulativeRevenueEventName(threshold);
        if (!config.SendCumulativeRevenueEventsToFirebase) {
            Logger().Info("Sending Cumulative Revenue Events to Firebase is disabled.");
        } else if (auto* firebase = Tallio::Service<IFirebaseAnalyticsService>()) {
            firebase->SendCustom(name, {{"currency", std::string(kCurrency)}, {"value", next}});
            Logger().DebugFormat("Sent Cumulative Revenue Event to Firebase: {0}; {1} USD;", name, next);
        }
        if (!config.SendCumulativeRevenueEventsToAdjust) {
            Logger().Info("Sending Cumulative Revenue Events to Adjust is disabled.");
        } else if (auto* adjust = Tallio::Service<IAdjustAnalyticsService>()) {
            // Adjust gets two events per crossing: one carrying the new lifetime sum, not this
            // impression's revenue, and one count event without an amount.
            adjust->SendECPMEvent(name, next, kCurrency);
            adjust->SendCustom(TallioUtility::GetCumulativeRevenueCountEventName(threshold));
            Logger().DebugFormat("Sent Cumulative Revenue Event to Adjust: {0}; {1}", name, next);
        }
    }
}

void TovaloUtility::SendCustomRevenueEvents(const AdDTO& ad, const AdRevenueDTO& revenue, const RevenueRules& rules) {
    // An empty list is how a format opts out; no configuration switch is consulted here. All
    // listed events carry the same parameters, so these are built once.
    if (rules.customFirebaseEvents.empty()) return;
    auto* firebase = Tallio::Service<IFirebaseAnalyticsService>();
    if (!firebase) return;
    AnalyticsParameters parameters = RevenueAdParameters(ad);
    parameters["value"] = revenue.Revenue();
    parameters["currency"] = std::string(kCurrency);
    parameters["ad_tag"] = ad.Tag;
    parameters["ad_network_placement"] = ad.NetworkPlacement;
    for (const std::string& name : rules.customFirebaseEvents) firebase->SendCustom(name, parameters);
}

}  // namespace BrenmoorGames::TovaloModule
