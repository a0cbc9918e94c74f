/*
 * Checks how a remote config template is parsed, how its condition expressions are evaluated for a
 * device and which values result. Parse turns the text into conditions and parameters or throws a
 * ProfileError that gathers the problems; ValuesFor then picks the values for a device, trying the
 * conditions in their listed order. Evaluate and Percentile are also called on their own, so the
 * expression language and the percent split are tested without a template.
 */
#include "outside/firebase/RemoteConfigTemplate.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "outside/common/OutsideProfiles.h"

namespace {

using Device = outside::RemoteConfigTemplate::Device;

// The device that most tests here share. Their expected results rest on these values, so a change
// here changes them.
Device Turkish() {
    Device device;
    device.country = "TR";
    device.language = "tr";
    device.os = "android";
    device.appVersion = "1.4.2";
    device.installationId = "install-7";
    device.userProperties = {{"tier", "gold"}, {"level", "12"}};
    return device;
}

TEST(RemoteConfigTemplateTest, ConditionsReadCountryLanguageOsVersionUserPropertiesAndConjunctions) {
    // nullopt means that the expression cannot be read, which differs from false: a country has no
    // order, a version no list, and one unreadable half spoils a conjunction. Level 12 is compared
    // as a number, for as text '12' < '9' would hold. Missing version parts count as zero, so
    // 1.4.2 equals 1.4.2.0. A user property that is not set does not equal an empty text either.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true},
        {"false", false},
        {"device.country in ['DE', 'TR']", true},
        {"device.country in ['DE']", false},
        {"device.language == 'tr'", true},
        {"device.os == 'ios'", false},
        {"device.os != 'ios'", true},
        {"app.version >= '1.4'", true},
        {"app.version > '1.4.2'", false},
        {"app.version < '1.10'", true},  // numeric parts: 4 < 10
        {"app.version == '1.4.2.0'", true},
        {"app.userProperty['tier'] == 'gold'", true},
        {"app.userProperty['tier'] in ['silver', 'bronze']", false},
        {"app.userProperty['level'] >= '10'", true},
        {"app.userProperty['level'] < '9'", false},
        {"app.userProperty['missing'] == ''", false},
        {"device.country in ['TR'] && app.version < '1.0'", false},
        {"device.country in ['TR'] && device.language in ['tr']", true},
        {"device.country > 'A'", std::nullopt},
        {"app.version in ['1.4.2']", std::nullopt},
        {"device.model == 'x'", std::nullopt},
        {"true && nonsense", std::nullopt},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(outside::RemoteConfigTemplate::Evaluate(expression, Turkish()), expected) << expression;
}

TEST(RemoteConfigTemplateTest, PercentConditionsFollowTheStablePercentileOfTheInstallUnderTheirSeed) {
    Device device = Turkish();
    const double plain = outside::RemoteConfigTemplate::Percentile(device.installationId, "");
    const double seeded = outside::RemoteConfigTemplate::Percentile(device.installationId, "app-open");
    EXPECT_EQ(plain, outside::RemoteConfigTemplate::Percentile("install-7", "")) << "stable";
    EXPECT_NE(plain, seeded) << "a seed makes an independent split";
    // The 0.01 keeps the limit clear of the percentile itself, so that writing it as text cannot
    // tip the result.
    EXPECT_EQ(outside::RemoteConfigTemplate::Evaluate(fmt::format("percent <= {}", plain + 0.01), device), true);
    EXPECT_EQ(outside::RemoteConfigTemplate::Evaluate(fmt::format("percent > {}", plain + 0.01), device), false);
    EXPECT_EQ(outside::RemoteConfigTemplate::Evaluate(
                  fmt::format("percent('app-open') between {} and {}", seeded - 0.01, seeded + 0.01), device),
              true);
}

TEST(RemoteConfigTemplateTest, APercentConditionSplitsTenThousandInstallsWithinOnePercentOfItsShare) {
    for (double share : {10.0, 25.0, 50.0}) {
        Device device;
        int inside = 0;
        const int installs = 10000;
        for (int i = 0; i < installs; ++i) {
            // The multiplier is odd, so the products wrap around at 64 bits without repeating and
            // give 10000 different ids, the same in each run.
            device.installationId = fmt::format("{:016x}", 0x9e3779b97f4a7c15ull * static_cast<unsigned>(i + 1));
            if (*outside::RemoteConfigTemplate::Evaluate(fmt::format("percent('ab') <= {}", share), device)) ++inside;
        }
        // For a share of 25, between 2400 and 2600 installs must be inside.
        EXPECT_NEAR(100.0 * inside / installs, share, 1.0) << share;
    }
}

TEST(RemoteConfigTemplateTest, TheFirstConditionThatHoldsChoosesAndAnInAppDefaultSendsNothing) {
    const auto parsed = outside::RemoteConfigTemplate::Parse(R"({
        "conditions": [{"name": "Gold", "expression": "app.userProperty['tier'] == 'gold'"},
                       {"name": "Turkey", "expression": "device.country in ['TR']"}],
        "parameters": {
          "Cap": {"defaultValue": {"value": "1"},
                  "conditionalValues": {"Turkey": {"value": "5"}, "Gold": {"value": "9"}}, "valueType": "NUMBER"},
          "Delay": {"defaultValue": {"useInAppDefault": true}, "conditionalValues": {"Turkey": {"value": "3"}}},
          "Banner": {"defaultValue": {"useInAppDefault": true}}}})",
                                                             "template");
    using Values = std::map<std::string, std::string>;
    // Both conditions hold. Gold stands first in the conditions list and gives 9, although Cap
    // names Turkey first. Banner is absent from the map, not empty.
    EXPECT_EQ(parsed.ValuesFor(Turkish()), (Values{{"Cap", "9"}, {"Delay", "3"}}));
    Device german = Turkish();
    german.country = "DE";
    german.userProperties.clear();
    // No condition holds now: Cap takes its default, and Delay joins Banner in sending nothing.
    EXPECT_EQ(parsed.ValuesFor(german), (Values{{"Cap", "1"}}));
}

TEST(RemoteConfigTemplateTest, ABadTemplateIsAnErrorNamingItsOriginAndEveryProblem) {
    // The parts listed for a case must all occur in one message: the fourth case has four faulty
    // parameters, so Parse may not stop at the first. In the last case the value is a number where
    // a string is needed.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"not json", {"remote: not valid JSON"}},
        {R"({"conditions": [{"name": "Odd", "expression": "device.model == 'x'"}]})",
         {"condition Odd: cannot read"}},
        {R"({"parameters": {"Cap": {"defaultValue": {"value": "1"}, "conditionalValues": {"Missing": {"value": "2"}}}}})",
         {"parameters.Cap: no condition named Missing"}},
        {R"({"parameters": {"Cap": {"defaultValue": {"value": "lots"}, "valueType": "NUMBER"},
                            "On": {"defaultValue": {"value": "maybe"}, "valueType": "BOOLEAN"},
                            "List": {"defaultValue": {"value": "[1,"}, "valueType": "JSON"},
                            "Odd": {"defaultValue": {"value": "x"}, "valueType": "DATE"}}})",
         {"parameters.Cap.defaultValue: \"lots\" is not a number", "parameters.On.defaultValue: \"maybe\" is not a boolean",
          "parameters.List.defaultValue: \"[1,\" is not JSON", "parameters.Odd.defaultValue: unknown value type DATE"}},
        {R"({"parameters": {"Cap": {"defaultValue": {"value": 3}}}})", {"parameters.Cap.defaultValue.value"}},
    };
    for (const auto& [text, expected] : cases) {
        // Stays empty if Parse does not throw, and the check for the remote prefix then fails.
        std::string message;
        try {
            outside::RemoteConfigTemplate::Parse(text, "remote");
        } catch (const outside::ProfileError& e) {
            message = e.what();
        }
        EXPECT_TRUE(message.starts_with("remote")) << message;
        for (const auto& part : expected) EXPECT_NE(message.find(part), std::string::npos) << text << "\n" << message;
    }
}

}  // namespace
