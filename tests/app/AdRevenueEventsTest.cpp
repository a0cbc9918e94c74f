// From the mediation substitute's revenue report to `wrapling events`: a shown interstitial's
// impression revenue goes through the ad module's revenue reporting and the Firebase service
// into the substitute's event log, where the events tool lists it.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "outside/common/Drained.h"
#include "outside/eventlog/EventLog.h"
#include "outside/firebase/DevFirebaseAnalytics.h"
#include "outside/max/DevMediationSdk.h"
#include "sdk/ads/AdsTestWorld.h"
#include "sdk/analytics/FirebaseAnalyticsService.h"
#include "support/ScopedSetting.h"
#include "support/TempDir.h"

using namespace adstest;
using BrenmoorGames::TallioModule::FirebaseAnalyticsService;

namespace {

// The interstitial loads by itself after initialization, so the test doesn't ask for it. Banner
// and rewarded loading are off, and no second interstitial is requested after the close, which
// keeps their events out of the rows under test.
constexpr const char* kRevenueTovaloConfig = R"({"AutoLoadBannerAfterInit": false,
    "AutoLoadInterstitialAfterInit": true, "AutoLoadRewardedVideoAfterInit": false,
    "AutoLoadInterstitialAfterClose": false})";

// A fill rate of 1.0 leaves no load unanswered, and the latencies add up to 0.7 s, well inside the
// 1.5 s the test runs before it expects a loaded interstitial.
outside::DevMediationSdk::Profile RevenueFillingProfile() {
    outside::DevMediationSdk::Profile profile;
    profile.latency = {0.2, 0};
    profile.defaultUnit.fillRate = 1.0;
    profile.defaultUnit.loadLatency = {0.5, 0};
    profile.defaultUnit.viewSeconds = 3;
    return profile;
}

/// `wrapling events --json` over `data`, Firebase's rows only.
std::vector<nlohmann::json> ListedFirebaseEvents(const testsupport::TempDir& data) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunProgram({"events", "--data-dir", data.path().string(), "--json", "--service", "Firebase"}, out, err), 0)
        << err.str();
    std::vector<nlohmann::json> rows;
    std::istringstream lines(out.str());
    // The tool prints one JSON object per line; a line that is anything else throws in the parser
    // and fails the test.
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    return rows;
}

// Answers the first match, or null when there is none. The pointer leads into `rows`, which must
// outlive it.
const nlohmann::json* RevenueRowNamed(const std::vector<nlohmann::json>& rows, const std::string& name) {
    for (const auto& row : rows)
        if (row["name"] == name) return &row;
    return nullptr;
}

TEST(AdRevenueEventsTest, AShownInterstitialsRevenueIsListedByTheEventsTool) {
    testsupport::TempDir data;
    auto clock = outside::OutsideClock::Driven();
    outside::DevMediationSdk mediation(RevenueFillingProfile(), std::mt19937_64(7), clock);
    AdsTestWorld ads(kRevenueTovaloConfig, kServiceConfig, &mediation);
    // Counts in frames of a sixtieth of a second, the 0.5 rounding to the nearest: 1.5 s gives 90
    // steps. The outside clock follows the world's unscaled time after each step, so the
    // substitute's latencies elapse with the frames.
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            ads.world.Step();
            clock->Advance(ads.world.world().clock.unscaledTime());
        }
    };
    {
        // The log, the worker and the Firebase substitute live in this block only, so they are
        // gone before the tool reads the same directory. The substitute uses the three objects
        // declared ahead of it and is destroyed before them.
        outside::EventLog log(data.path() / outside::EventLog::kFileName);
        outside::SdkWorker worker("Test-Firebase", clock);
        outside::SdkRandom random(std::mt19937_64(3));
        outside::DevFirebaseAnalytics firebase({}, worker, random, data.path(), &log);
        testsupport::ScopedSetting<&FirebaseAnalyticsService::UseSdk> firebaseSdk(&firebase);
        FirebaseAnalyticsService::Inject();
        ads.Launch();
        run(1.5);
        ASSERT_TRUE(Tovalo::Interstitial().IsLoaded());
        Tovalo::Interstitial().Show("level_end");
        run(1);
        // Events pass through the worker, so it is drained first; a flush before that could leave
        // the latest ones off the disk.
        outsidetest::Drained(worker);
        ASSERT_TRUE(log.Flush());
    }

    const auto rows = ListedFirebaseEvents(data);
    const nlohmann::json* impression = RevenueRowNamed(rows, "ad_impression");
    ASSERT_NE(impression, nullptr) << nlohmann::json(rows).dump(1);
    EXPECT_EQ(impression->at("accepted"), true);
    const auto& parameters = impression->at("parameters");
    EXPECT_EQ(parameters.at("ad_unit_name"), kInterUnit);
    EXPECT_EQ(parameters.at("ad_platform"), "AppLovin");
    EXPECT_EQ(parameters.at("currency"), "USD");
    const double revenue = parameters.at("value").get<double>();
    EXPECT_GT(revenue, 0);
    // The interstitial's custom revenue event carries the same impression, and its load came first.
    const nlohmann::json* total = RevenueRowNamed(rows, "ad_revenue_total");
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->at("parameters").at("value").get<double>(), revenue);
    EXPECT_NE(RevenueRowNamed(rows, "inter_loaded"), nullptr) << nlohmann::json(rows).dump(1);
    // One impression was shown, so the running total equals its revenue; an impression counted
    // twice would double it.
    EXPECT_DOUBLE_EQ(Tovalo::CumulativeRevenue(), revenue);
}

}  // namespace
