/*
 * Checks the Firebase naming and size rules with two tables of cases, each row becoming its own
 * named test. In both tables an empty expected reason means acceptance, and other text has to
 * occur somewhere in the reason returned. Event checks have two outcomes: a bad event name or too
 * many parameters rejects the whole event, while a bad parameter is dropped and the rest are kept.
 * User property checks return just a reason, which also depends on how many properties are set
 * already.
 */
#include "outside/firebase/FirebaseAnalyticsRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using BrenmoorGames::TallioModule::AnalyticsParameter;
using outside::FirebaseAnalyticsRules;

// Names run from p0 upwards, so Counted(25) ends at p24. The names are valid and distinct, which
// leaves the count as the sole thing a case can trip over.
std::vector<AnalyticsParameter> Counted(std::size_t count) {
    std::vector<AnalyticsParameter> parameters;
    for (std::size_t i = 0; i < count; ++i)
        parameters.push_back({"p" + std::to_string(i), static_cast<std::int64_t>(i)});
    return parameters;
}

struct EventCase {
    const char* what;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    /// Empty: accepted; else a part of the reason.
    std::string rejection;
    // Names expected to survive, in the order given. Rows that expect a rejection leave it out,
    // since a rejected event must keep nothing.
    std::vector<std::string> kept{};
};
// Test output names the case, not its bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class FirebaseEventRuleTest : public testing::TestWithParam<EventCase> {};

TEST_P(FirebaseEventRuleTest, RejectsTheEventOrDropsTheParameterAsTheServiceDoes) {
    const auto& c = GetParam();
    const auto check = FirebaseAnalyticsRules::CheckEvent(c.name, c.parameters);
    if (c.rejection.empty()) {
        EXPECT_EQ(check.rejection, "");
        std::vector<std::string> kept;
        for (const auto& parameter : check.kept) kept.push_back(parameter.name);
        EXPECT_EQ(kept, c.kept);
        // Kept and dropped must add up to what was passed in, so a parameter cannot vanish without
        // being reported.
        EXPECT_EQ(check.dropped.size(), c.parameters.size() - kept.size());
    } else {
        // A substring match lets a row pin the telling part of the reason without fixing its full
        // wording.
        EXPECT_NE(check.rejection.find(c.rejection), std::string::npos) << check.rejection;
        EXPECT_TRUE(check.kept.empty());
    }
}

// One string on the length limit and one just past it. k41 serves twice: as an event name it
// rejects the event, as a parameter name it merely gets that parameter dropped.
const std::string k40(40, 'a');
const std::string k41(41, 'a');
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Limits are tested in pairs: 40 and 41 characters, 25 and 26 parameters, values of 100 and 101.
// Among the odd values, "a\xc3" stops in the middle of a two-byte UTF-8 sequence and is dropped,
// while "\xc3\xa9" completes one and is kept.
INSTANTIATE_TEST_SUITE_P(
    Events, FirebaseEventRuleTest,
    testing::Values(
        EventCase{"plain", "level_start", {{"level", std::int64_t{3}}, {"mode", std::string("hand")}}, "", {"level", "mode"}},
        EventCase{"forty characters", k40, {}, ""},
        EventCase{"forty one characters", k41, {}, "has 41 characters, more than 40"},
        EventCase{"empty name", "", {}, "name is empty"},
        EventCase{"starts with a digit", "1st_level", {}, "does not start with a letter"},
        EventCase{"starts with an underscore", "_level", {}, "does not start with a letter"},
        EventCase{"a dash", "level-start", {}, "other than letters, digits and underscores"},
        EventCase{"not UTF-8", "level\xff", {}, "other than letters"},
        EventCase{"firebase prefix", "firebase_x", {}, "reserved prefix \"firebase_\""},
        EventCase{"google prefix", "google_x", {}, "reserved prefix \"google_\""},
        EventCase{"ga prefix", "ga_x", {}, "reserved prefix \"ga_\""},
        EventCase{"reserved name", "session_start", {}, "is reserved"},
        EventCase{"ad impression is predefined, not reserved", "ad_impression", {}, ""},
        EventCase{"twenty five parameters", "many", Counted(25), "",
                  [] {
                      // Builds p0 to p24 in a lambda called on the spot, to match the names made
                      // by Counted(25).
                      std::vector<std::string> names;
                      for (int i = 0; i < 25; ++i) names.push_back("p" + std::to_string(i));
                      return names;
                  }()},
        EventCase{"twenty six parameters", "many", Counted(26), "26 parameters, more than 25"},
        EventCase{"bad parameter names dropped",
                  "e",
                  {{"ok", std::int64_t{1}}, {"firebase_p", std::int64_t{1}}, {k41, std::int64_t{1}}, {"", std::int64_t{1}},
                   {"9p", std::int64_t{1}}},
                  "",
                  {"ok"}},
        EventCase{"long and odd values dropped",
                  "e",
                  {{"hundred", std::string(100, 'x')}, {"long", std::string(101, 'x')}, {"bytes", std::string("a\xc3")},
                   {"wide", std::string(50, 'x') + "\xc3\xa9"}},
                  "",
                  {"hundred", "wide"}},
        EventCase{"numbers that are not finite dropped",
                  "e",
                  {{"nan", kNaN}, {"inf", kInf}, {"minus_inf", -kInf}, {"half", 0.5}},
                  "",
                  {"half"}},
        EventCase{"a name given twice keeps the first", "e", {{"a", std::int64_t{1}}, {"a", std::int64_t{2}}}, "", {"a"}}),
    [](const testing::TestParamInfo<EventCase>& shown) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so "not UTF-8" becomes not_UTF_8. Two descriptions differing only in punctuation
        // would collide.
        std::string name = shown.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

struct UserPropertyCase {
    const char* what;
    std::string name;
    std::string value;
    // How many properties are set before this one: 24 leaves room for one more, 25 does not.
    std::size_t known;
    std::string problem;  // empty: it can be set
};
// Test output names the case, not its bytes.
void PrintTo(const UserPropertyCase& c, std::ostream* os) { *os << c.what; }

class FirebaseUserPropertyRuleTest : public testing::TestWithParam<UserPropertyCase> {};

TEST_P(FirebaseUserPropertyRuleTest, TellsWhyAPropertyCannotBeSet) {
    const auto& c = GetParam();
    const auto problem = FirebaseAnalyticsRules::CheckUserProperty(c.name, c.value, c.known);
    if (c.problem.empty()) EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

// An empty value clears a property, so it passes even with 25 set. The bytes "\xe2\x82" are the
// first two of a three-byte UTF-8 sequence, which makes the value invalid although it is short.
INSTANTIATE_TEST_SUITE_P(
    UserProperties, FirebaseUserPropertyRuleTest,
    testing::Values(UserPropertyCase{"plain", "favourite_mode", "hand", 0, ""},
                    UserPropertyCase{"name of 24", std::string(24, 'u'), "v", 0, ""},
                    UserPropertyCase{"name of 25", std::string(25, 'u'), "v", 0, "more than 24"},
                    UserPropertyCase{"value of 36", "p", std::string(36, 'v'), 0, ""},
                    UserPropertyCase{"value of 37", "p", std::string(37, 'v'), 0, "more than 36"},
                    UserPropertyCase{"value not UTF-8", "p", "\xe2\x82", 0, "not UTF-8"},
                    UserPropertyCase{"reserved name", "user_id", "v", 0, "is reserved"},
                    UserPropertyCase{"reserved prefix", "ga_mode", "v", 0, "reserved prefix"},
                    UserPropertyCase{"the twenty fifth", "p", "v", 24, ""},
                    UserPropertyCase{"the twenty sixth", "p", "v", 25, "25 user properties are set already"},
                    UserPropertyCase{"clearing is always fine", "p", "", 25, ""}),
    [](const testing::TestParamInfo<UserPropertyCase>& shown) {
        std::string name = shown.param.what;
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
