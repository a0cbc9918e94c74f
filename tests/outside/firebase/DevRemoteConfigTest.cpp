#include "outside/firebase/DevRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "outside/common/OutsideProfiles.h"
#include "outside/common/Recorded.h"
#include "outside/firebase/DevFirebase.h"
#include "support/TempDir.h"

namespace {

using BrenmoorGames::NimbraModule::ValueSource;
using BrenmoorGames::Toolkin::TaskOutcome;
using Device = outside::RemoteConfigTemplate::Device;

outside::RemoteConfigTemplate Template() {
    outside::RemoteConfigTemplate t;
    t.conditions = {{"Turkey", "device.country in ['TR', 'AZ']"}, {"Everyone", "true"}};
    t.parameters["Cap"] = {{"2", false}, {{"Turkey", {"5", false}}}};
    t.parameters["Delay"] = {{"", true}, {{"Everyone", {"3", false}}}};
    t.parameters["KeepsAppDefault"] = {{"", true}, {}};
    return t;
}

TaskOutcome Wait(const std::function<void(std::function<void(TaskOutcome)>)>& call) {
    outsidetest::Recorded<TaskOutcome> done;
    call(done.Callback());
    const auto answer = done.First();
    EXPECT_NE(answer.thread, std::this_thread::get_id());
    return answer.value;
}

struct Config {
    explicit Config(std::string country, std::string fetchFault = "", double latency = 0.01)
        : firebase(Profile(std::move(country), std::move(fetchFault), latency), Template(), std::mt19937_64(1)) {}
    static outside::FirebaseProfile Profile(std::string country, std::string fetchFault, double latency) {
        outside::FirebaseProfile profile;
        profile.remoteConfig.latency = {latency, 0};
        profile.remoteConfig.country = std::move(country);
        profile.remoteConfig.fetchFault = std::move(fetchFault);
        return profile;
    }
    outside::DevRemoteConfig& rc() { return firebase.remoteConfig(); }
    outside::DevFirebase firebase;
};

TEST(DevRemoteConfigTest, ConditionsReadCountryLanguagePercentAndConjunctions) {
    const Device device{"TR", "tr", 30};
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true},
        {"false", false},
        {"device.country in ['DE', 'TR']", true},
        {"device.country in ['DE']", false},
        {"device.language in ['tr']", true},
        {"percent <= 30", true},
        {"percent < 30", false},
        {"percent > 10.5", true},
        {"device.country in ['TR'] && percent <= 20", false},
        {"device.country in ['TR'] && device.language in ['tr']", true},
        {"app.version == '1.0'", std::nullopt},
        {"true && nonsense", std::nullopt},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(outside::RemoteConfigTemplate::Evaluate(expression, device), expected) << expression;
}

TEST(DevRemoteConfigTest, ValuesAreStaticThenDefaultThenTheActivatedServerValuesForThisDevice) {
    Config turkey("TR");
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::StaticValue);
    EXPECT_FALSE(Wait([&](auto done) { turkey.rc().SetDefaultsAsync({{"Cap", std::int64_t{1}}, {"KeepsAppDefault", true}}, done); }).faulted);
    EXPECT_EQ(turkey.rc().GetValue("Cap").LongValue(), 1);
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::DefaultValue);

    EXPECT_FALSE(Wait([&](auto done) { turkey.rc().FetchAsync(0, done); }).faulted);
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::DefaultValue) << "fetched, not yet active";

    outsidetest::Recorded<bool> activated;
    turkey.rc().ActivateAsync([&](TaskOutcome, bool changed) { activated.Add(changed); });
    EXPECT_TRUE(activated.First().value);
    EXPECT_EQ(turkey.rc().GetValue("Cap").text, "5");
    EXPECT_EQ(turkey.rc().GetValue("Cap").source, ValueSource::RemoteValue);
    EXPECT_EQ(turkey.rc().GetValue("Delay").DoubleValue(), 3.0);
    EXPECT_EQ(turkey.rc().GetValue("KeepsAppDefault").BooleanValue(), true);
    EXPECT_EQ(turkey.rc().GetValue("KeepsAppDefault").source, ValueSource::DefaultValue);

    outsidetest::Recorded<bool> again;
    turkey.rc().ActivateAsync([&](TaskOutcome, bool changed) { again.Add(changed); });
    EXPECT_FALSE(again.First().value) << "nothing new to activate";

    Config germany("DE");
    Wait([&](auto done) { germany.rc().FetchAsync(0, done); });
    germany.rc().ActivateAsync([](TaskOutcome, bool) {});
    Wait([&](auto done) { germany.rc().SetConfigSettingsAsync({}, done); });  // after the activation
    EXPECT_EQ(germany.rc().GetValue("Cap").text, "2");
}

TEST(DevRemoteConfigTest, AFetchFailsWithTheProfilesFaultOrWhenTheServerIsSlowerThanTheFetchTimeOut) {
    Config failing("TR", "FetchFailed: Throttled");
    auto outcome = Wait([&](auto done) { failing.rc().FetchAsync(0, done); });
    EXPECT_TRUE(outcome.faulted);
    EXPECT_EQ(outcome.message, "FetchFailed: Throttled");

    Config slow("TR", "", 5.0);
    Wait([&](auto done) { slow.rc().SetConfigSettingsAsync({.fetchTimeoutInMilliseconds = 40}, done); });
    const auto asked = std::chrono::steady_clock::now();
    outsidetest::Recorded<TaskOutcome> done;
    slow.rc().FetchAsync(0, done.Callback());
    const auto call = done.First();
    EXPECT_TRUE(call.value.faulted);
    EXPECT_EQ(call.value.message, "The fetch timed out");
    EXPECT_GE(outsidetest::SecondsAfter(asked, call), 0.04);
    slow.rc().ActivateAsync([](TaskOutcome, bool) {});
    Wait([&](auto d) { slow.rc().SetConfigSettingsAsync({}, d); });
    EXPECT_EQ(slow.rc().GetValue("Cap").source, ValueSource::StaticValue);
}

TEST(DevRemoteConfigTest, AServerTemplateWithAnUnknownConditionIsAnErrorNamingItsFile) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Outside");
    std::ofstream(assets.path() / "Outside/Template.json") << R"({
        "conditions": [{"name": "Odd", "expression": "device.model == 'x'"}],
        "parameters": {"Cap": {"defaultValue": {"value": "1"}, "conditionalValues": {"Missing": {"value": "2"}}}}})";
    std::string message;
    try {
        outside::RemoteConfigTemplate::Load(engine::Resources(assets.path()), "Outside/Template");
    } catch (const outside::ProfileError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("Outside/Template.json:"), std::string::npos) << message;
    EXPECT_NE(message.find("condition Odd: cannot read"), std::string::npos) << message;
    EXPECT_NE(message.find("parameters.Cap: no condition named Missing"), std::string::npos) << message;
}

}  // namespace
