#include "tools/levels/DifficultyCurve.h"

#include <gtest/gtest.h>

namespace {

using Entry = tools::DifficultyCurve::Entry;

// Entry i gets difficulty 10 + i, so averages are easy to work out by hand.
std::vector<Entry> Rising(int count) {
    std::vector<Entry> out;
    for (int i = 0; i < count; ++i) out.push_back({"L" + std::to_string(i + 1), 10.0 + i});
    return out;
}

TEST(DifficultyCurveTest, FlagsALevelBelowHalfTheAverageOfTheTenBefore) {
    auto order = Rising(15);
    EXPECT_TRUE(tools::DifficultyCurve::Check(order).empty());
    // The ten before entry 13 average 16.5: 8.3 stays, 8.2 dips.
    order[12].difficulty = 8.3;
    EXPECT_TRUE(tools::DifficultyCurve::Check(order).empty());
    // Index 12 follows indexes 2 to 11, whose difficulties run from 12 to 21. Half of their
    // average is 8.25, which lies between the two values tried.
    order[12].difficulty = 8.2;
    auto problems = tools::DifficultyCurve::Check(order);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].index, 12u);
}

TEST(DifficultyCurveTest, ARestLevelMayDipButNotTwiceInTen) {
    auto order = Rising(25);
    order[5] = {"Rest1", 1, true};
    EXPECT_TRUE(tools::DifficultyCurve::Check(order).empty());
    order[15] = {"Rest2", 1, true};  // ten places on: allowed
    EXPECT_TRUE(tools::DifficultyCurve::Check(order).empty());
    // A rest that is itself reported still counts for the next one: index 15 is ten places after
    // index 5, yet is reported because index 14 is now a rest too.
    order[14] = {"Rest3", 1, true};  // nine places after Rest1
    auto problems = tools::DifficultyCurve::Check(order);
    ASSERT_EQ(problems.size(), 2u);  // Rest3 after Rest1, Rest2 right after Rest3
    EXPECT_EQ(problems[0].index, 14u);
    EXPECT_EQ(problems[1].index, 15u);
}

TEST(DifficultyCurveTest, EveryBlockOfTenIsHarderOnAverageThanTheOneBeforeRestsAside) {
    auto order = Rising(30);
    EXPECT_EQ(tools::DifficultyCurve::BlockMeans(order), (std::vector<double>{14.5, 24.5, 34.5}));
    // A rest level pulls its block's mean down only if it counted.
    order[24] = {"Rest", 1, true};
    EXPECT_TRUE(tools::DifficultyCurve::CheckBlocks(order).empty());
    // The last block flattens: each of its levels a little above the one before, so no
    // level dips below half its ten, but the block is no harder than the one before.
    for (int i = 20; i < 30; ++i) order[static_cast<std::size_t>(i)] = {"Flat" + std::to_string(i), 20.0 + 0.2 * (i - 20)};
    EXPECT_TRUE(tools::DifficultyCurve::Check(order).empty());
    auto problems = tools::DifficultyCurve::CheckBlocks(order);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].index, 20u);
    EXPECT_NE(problems[0].what.find("entries 21-30 average 20.9"), std::string::npos) << problems[0].what;
}

TEST(DifficultyCurveTest, MeasureGrowsWithEveryPartOfTheRoute) {
    tools::LevelResult base;
    base.stats.routeLength = 30;
    const double plain = tools::DifficultyCurve::Measure(base);
    struct Case {
        const char* what;
        void (*change)(tools::LevelResult&);
    } cases[] = {
        {"longer", [](tools::LevelResult& r) { r.stats.routeLength = 60; }},
        {"a wrap", [](tools::LevelResult& r) { r.stats.wraps = 1; }},
        {"near the limit", [](tools::LevelResult& r) { r.ropeLimit = 8, r.stats.maxRopePoints = 7; }},
        {"a saw", [](tools::LevelResult& r) { r.stats.hazardsPassed = 1; }},
    };
    // Each change is made to a fresh copy, so its effect is seen alone. The check fixes the
    // direction of the change and leaves the weights free to be tuned.
    for (const auto& c : cases) {
        tools::LevelResult r = base;
        c.change(r);
        EXPECT_GT(tools::DifficultyCurve::Measure(r), plain) << c.what;
    }
}

}  // namespace
