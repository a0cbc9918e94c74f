/*
 * Checks how an event name becomes the token or name sent to a service, and how event names are
 * built from numbers. The fixture tests go through the shared configuration: lookups read the
 * event catalogue, and the builders read tags and number patterns. The plain tests call an entry
 * or the formatter directly and need no configuration. Log lines under the Tallio tag tell a
 * catalogue hit from a fallback.
 */
#include "sdk/analytics/TallioUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/Tallio.h"

using namespace BrenmoorGames::TallioModule;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TallioUtilityTest : public analyticstest::AnalyticsTest {};

TEST_F(TallioUtilityTest, GetTokenPicksTheServicesTokenFromTheCatalogue) {
    struct Case {
        std::string name;
        std::string adjust, other;
    };
    // Both services are asked for each name, so a row shows that the token depends on the service
    // type as well as on the event.
    const Case cases[] = {
        {"LevelEvent", "lvl001", "level_event"},
        {"iosOverride", "andr01", "ios_override"},  // this build takes the Android token
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TallioUtility::GetToken<IAdjustAnalyticsService>(c.name), c.adjust);
        EXPECT_EQ(TallioUtility::GetToken<IFirebaseAnalyticsService>(c.name), c.other);
    }
    // An empty name gives an empty token quietly: it does not count as an event missing from the
    // catalogue.
    EXPECT_THAT(Lines(Tallio::kTag), IsEmpty());
}

TEST_F(TallioUtilityTest, AnEventMissingFromTheCatalogueKeepsItsNameWithAWarning) {
    EXPECT_EQ(TallioUtility::GetToken<IAdjustAnalyticsService>("level9_start"), "level9_start");
    EXPECT_THAT(Lines(Tallio::kTag),
                ElementsAre("Event level9_start not found in Tallio.Config.events. Returning level9_start."));
}

TEST(AnalyticsEventTest, TheIosTokenOnlyCountsWhereOverriddenOffAndroid) {
    AnalyticsEvent entry{.token = "t", ._adjustToken = "andr01", ._overrideAdjustTokenForIOS = true, ._adjustTokenIOS = "ios001"};
    EXPECT_EQ(entry.AdjustTokenOn(true), "andr01");
    EXPECT_EQ(entry.AdjustTokenOn(false), "ios001");
    // With the override off, the iOS token is ignored although it is still filled in.
    entry._overrideAdjustTokenForIOS = false;
    EXPECT_EQ(entry.AdjustTokenOn(false), "andr01");
}

TEST_F(TallioUtilityTest, NameBuildersUseTheDefaultTagsAndPlainDigits) {
    EXPECT_EQ(TallioUtility::GetLevelEventName(5, "start"), "level5_start");
    EXPECT_EQ(TallioUtility::GetLevelEventName(12, "fail"), "level12_fail");
    EXPECT_EQ(TallioUtility::GetECPMEventName(100), "ecpmGreaterThan100");
    EXPECT_EQ(TallioUtility::GetCumulativeRevenueEventName(250), "cumulativeRevenueGreaterThan250");
    EXPECT_EQ(TallioUtility::GetCumulativeRevenueCountEventName(3), "cumulativeRevenueCountGreaterThan3");
}

TEST_F(TallioUtilityTest, NameBuildersFollowTheConfiguredTagsAndFormatters) {
    TallioConfig* config = Tallio::Config();
    ASSERT_NE(config, nullptr);
    // The tag replaces "level" as it stands, and the separator before the suffix is still added: 7
    // with "000" gives "lv_" + "007" + "_complete".
    config->DefaultLevelEventTag = "lv_";
    config->DefaultLevelEventFormatter = "000";
    config->DefaultECPMEventFormatter = "D4";
    EXPECT_EQ(TallioUtility::GetLevelEventName(7, "complete"), "lv_007_complete");
    EXPECT_EQ(TallioUtility::GetECPMEventName(25), "ecpmGreaterThan0025");
}

TEST(TallioUtilityFormatTest, IntegerPatterns) {
    struct Case {
        std::int64_t value;
        std::string pattern, expected;
    };
    // A run of zeros sets the least number of digits and never cuts longer values, so 123 with
    // "00" stays "123". The sign is not counted: -7 with "000" gives "-007". Other characters are
    // copied, and a pattern without a placeholder, such as "lvl", drops the number.
    const Case cases[] = {
        {5, "", "5"},          {-5, "", "-5"},          {5, "00", "05"},     {123, "00", "123"},
        {7, "#0", "7"},        {7, "D3", "007"},        {7, "d1", "7"},      {-7, "000", "-007"},
        {42, "x00y", "x42y"},  {3, "lvl", "lvl"},       {0, "D2", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TallioUtility::FormatNumber(c.value, c.pattern), c.expected);
    }
}

}  // namespace
