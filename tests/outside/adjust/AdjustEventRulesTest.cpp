/*
 * Pins down which events and ad revenues the Adjust rules accept and what reason they give for a
 * refusal. Both checks return text, and an empty string means accepted. The event table runs
 * through token, revenue, currency and deduplication id, changing one thing at a time from a valid
 * event so that each refusal has a single cause.
 */
#include "outside/adjust/AdjustEventRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using BrenmoorGames::TallioModule::AdjustAdRevenue;
using BrenmoorGames::TallioModule::AdjustEvent;
using BrenmoorGames::TallioModule::AdjustRevenue;
using outside::AdjustEventRules;

struct EventCase {
    const char* what;
    AdjustEvent event;
    /// Empty: tracked; else a part of the reason.
    std::string rejection;
};
// Test output names the case, not its bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class AdjustEventRuleTest : public testing::TestWithParam<EventCase> {};

// Stands for the ids already sent: order-2 is refused as a repeat, while order-3 passes.
const std::vector<std::string> kRecent = {"order-1", "order-2"};

// By default the event has no revenue and no deduplication id, and a bare valid token is accepted,
// so both parts are optional.
AdjustEvent EventWith(std::string token, std::optional<AdjustRevenue> revenue = std::nullopt, std::string deduplicationId = "") {
    AdjustEvent event;
    event.token = std::move(token);
    event.revenue = std::move(revenue);
    event.deduplicationId = std::move(deduplicationId);
    return event;
}

TEST_P(AdjustEventRuleTest, RefusesWhatTheSdkRefuses) {
    const auto reason = AdjustEventRules::CheckEvent(GetParam().event, kRecent);
    // An accepted event must give exactly the empty string. For a refused one a part of the reason
    // is enough, so the table can quote only the words that matter.
    if (GetParam().rejection.empty()) EXPECT_EQ(reason, "");
    else
        EXPECT_NE(reason.find(GetParam().rejection), std::string::npos) << reason;
}

// NaN compares false with every number, so a test for amounts below zero would not catch it;
// infinity is above zero and needs its own refusal as well.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The cases sit on both sides of each limit: tokens of 5, 6 and 7 characters, and amounts of 0,
// which passes, and -0.01, which does not.
INSTANTIATE_TEST_SUITE_P(
    Events, AdjustEventRuleTest,
    testing::Values(EventCase{"six characters", EventWith("abc123"), ""},
                    EventCase{"five characters", EventWith("abc12"), "Malformed Event Token 'abc12'"},
                    EventCase{"seven characters", EventWith("abc1234"), "Malformed Event Token"},
                    EventCase{"empty", EventWith(""), "Malformed Event Token ''"},
                    EventCase{"revenue", EventWith("abc123", AdjustRevenue{1.5, "EUR"}), ""},
                    EventCase{"zero revenue", EventWith("abc123", AdjustRevenue{0, "USD"}), ""},
                    EventCase{"negative revenue", EventWith("abc123", AdjustRevenue{-0.01, "USD"}), "Invalid amount"},
                    EventCase{"NaN revenue", EventWith("abc123", AdjustRevenue{kNaN, "USD"}), "Invalid amount nan"},
                    EventCase{"infinite revenue", EventWith("abc123", AdjustRevenue{kInf, "USD"}), "Invalid amount inf"},
                    EventCase{"no currency", EventWith("abc123", AdjustRevenue{1, ""}), "Currency must be set"},
                    EventCase{"lower case", EventWith("abc123", AdjustRevenue{1, "usd"}), "Invalid currency 'usd'"},
                    EventCase{"not a currency", EventWith("abc123", AdjustRevenue{1, "XYZ"}), "not an ISO 4217"},
                    EventCase{"a new deduplication id", EventWith("abc123", std::nullopt, "order-3"), ""},
                    EventCase{"a recent deduplication id", EventWith("abc123", std::nullopt, "order-2"),
                              "duplicated deduplication id 'order-2'"}),
    [](const testing::TestParamInfo<EventCase>& shown) {
        // GoogleTest takes only letters, digits and underscores in these names and needs them to
        // be unique, so "six characters" becomes "six_characters". Two descriptions that differ
        // only in punctuation would clash.
        std::string name = shown.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

AdjustAdRevenue RevenueFrom(std::string source, double revenue, std::string currency) {
    AdjustAdRevenue adRevenue;
    adRevenue.source = std::move(source);
    adRevenue.revenue = revenue;
    adRevenue.currency = std::move(currency);
    return adRevenue;
}

TEST(AdjustEventRulesTest, AdRevenueNeedsASourceAndAnAmountOfMoney) {
    EXPECT_EQ(AdjustEventRules::CheckAdRevenue(RevenueFrom("applovin_max_sdk", 0.002, "USD")), "");
    EXPECT_EQ(AdjustEventRules::CheckAdRevenue(RevenueFrom("", 0.002, "USD")),
              "Ad revenue source is not named");
    // NaN and the two-letter code show that ad revenue has its amount and currency checked too;
    // only the presence of a reason matters here.
    EXPECT_NE(AdjustEventRules::CheckAdRevenue(RevenueFrom("admost_sdk", kNaN, "USD")), "");
    EXPECT_NE(AdjustEventRules::CheckAdRevenue(RevenueFrom("admost_sdk", 1, "US")), "");
}

TEST(AdjustEventRulesTest, KnowsTheCurrenciesInUse) {
    for (const char* code : {"AED", "EUR", "JPY", "TRY", "USD", "ZWL"}) EXPECT_TRUE(AdjustEventRules::IsCurrency(code)) << code;
    // "ABC" has the right shape without being a currency, and "US " has three characters, so
    // neither length nor upper case alone is enough to pass.
    for (const char* code : {"", "EU", "EURO", "ABC", "eur", "US "}) EXPECT_FALSE(AdjustEventRules::IsCurrency(code)) << code;
}

}  // namespace
