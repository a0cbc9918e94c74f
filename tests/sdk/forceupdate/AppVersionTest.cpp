/*
 * Pins down the version format and its ordering through tables of literal texts. Parse yields an
 * optional version, and on refusal it can write the reason into a caller's string. The ordering
 * cases rely on parsing succeeding, so they assert that before comparing.
 */
#include "sdk/forceupdate/AppVersion.h"

#include <gtest/gtest.h>

#include <string>

using BrenmoorGames::GatlorModule::AppVersion;

namespace {

TEST(AppVersionTest, ParsesTwoToFourDecimalParts) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Leading zeros are dropped ("007.10" shows as "7.10") while the number of parts is kept, so
    // "1.4" and "1.4.0" stay distinct. 2147483647 is the largest value of a signed 32-bit integer.
    for (const Case& c : {Case{"1.4", "1.4"}, Case{"1.4.0", "1.4.0"}, Case{"0.1.2.3", "0.1.2.3"}, Case{"007.10", "7.10"},
                          Case{"2147483647.0", "2147483647.0"}}) {
        const auto version = AppVersion::Parse(c.text);
        ASSERT_TRUE(version) << c.text;
        EXPECT_EQ(version->ToString(), c.shown);
    }
}

TEST(AppVersionTest, RefusesAnythingElseAndSaysWhy) {
    struct Case {
        std::string text;
        const char* problem;
    };
    // One part plus nineteen appended ".1" gives twenty parts, far beyond the limit of four.
    std::string twenty = "1";
    for (int i = 1; i < 20; ++i) twenty += ".1";
    for (const Case& c : {Case{"", "empty"}, Case{"1", "fewer than 2 parts"}, Case{"1.2.beta", "\"beta\" is not a number"},
                          Case{"1..2", "empty part"}, Case{"1.2.", "empty part"}, Case{".1.2", "empty part"},
                          Case{twenty, "more than 4 parts"}, Case{"1.2.3.4.5", "more than 4 parts"},
                          Case{"-1.2", "not a number"}, Case{"+1.2", "not a number"}, Case{" 1.2", "not a number"},
                          Case{"1.2 ", "not a number"}, Case{"1,2", "not a number"},
                          Case{"2147483648.0", "too large"}, Case{"1.99999999999999999999999", "too large"},
                          Case{std::string("1.2\0", 4), "not a number"}}) {
        std::string problem;
        EXPECT_FALSE(AppVersion::Parse(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
}

TEST(AppVersionTest, ComparesPartByPartWithAbsentPartsLowest) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // An absent part ranks below an explicit 0, hence 1.4 < 1.4.0. Parts compare as numbers, so
    // 1.9 < 1.10, which a text comparison would reverse.
    for (const Case& c : {Case{"1.3.9", "1.4"}, Case{"1.4", "1.4.0"}, Case{"1.2.0", "1.2.0.0"}, Case{"1.9", "1.10"},
                          Case{"1.99.99.99", "2.0"}, Case{"0.1", "0.1.0"}, Case{"1.4.0.0", "1.4.0.1"}}) {
        const auto lower = AppVersion::Parse(c.lower), higher = AppVersion::Parse(c.higher);
        ASSERT_TRUE(lower && higher) << c.lower << " " << c.higher;
        EXPECT_LT(*lower, *higher) << c.lower << " < " << c.higher;
        EXPECT_FALSE(*higher < *lower) << c.higher << " < " << c.lower;
    }
    EXPECT_EQ(*AppVersion::Parse("1.4"), *AppVersion::Parse("01.04"));
}

}  // namespace
