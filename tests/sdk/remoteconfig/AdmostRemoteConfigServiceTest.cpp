/*
 * Runs the Admost remote config service against a scripted SDK and checks which values end up in
 * the fields of a tuned asset. The fixture writes the configuration and hands one fake to both the
 * bridge and the service; Launch then registers, binds and starts everything. The fake answers its
 * start on another thread, so the launch loop joins that thread and steps the world before a test
 * looks at results. Both SDK pointers go back to null when the fixture ends, because the fake is
 * one of its members.
 */
#include "sdk/remoteconfig/AdmostRemoteConfigService.h"

#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/remoteconfig/NimbraTestAssets.h"
#include "sdk/remoteconfig/outside/ConfigValue.h"

using namespace BrenmoorGames::NimbraModule;
using BrenmoorGames::Toolkin::InitializationResult;
using BrenmoorGames::VaultryModule::Value;
using ::testing::Contains;

namespace {

/// The Admost SDK: a start answered on a thread of its own (or never), and remote texts by key.
class ScriptedAdmostRemote final : public BrenmoorGames::Toolkin::AdmostSdk, public AdmostRemoteConfigSdk {
public:
    bool answers = true;
    bool success = true;
    std::map<std::string, std::string> remote;

    // The answering thread reads success through this, so it has to finish before the members go.
    // Destroying a std::thread that is still joinable would also end the process.
    ~ScriptedAdmostRemote() override { Join(); }
    void Start(BrenmoorGames::Toolkin::AdmostStartConfig, InitializedHandler onInitialized) override {
        // With answers false no thread starts and the handler is never called, which is how a test
        // plays a bridge that never starts.
        if (answers) threads_.emplace_back([this, onInitialized] { onInitialized(success, success ? "" : "no fill"); });
    }
    bool GetBool(const std::string& key, bool d) const override {
        auto* t = Find(key);
        return t ? ConfigValue{*t}.BooleanValue().value_or(d) : d;
    }
    // An empty result from LongValue is treated like a missing key: both give back the caller's d.
    std::int64_t GetLong(const std::string& key, std::int64_t d) const override {
        auto* t = Find(key);
        return t ? ConfigValue{*t}.LongValue().value_or(d) : d;
    }
    double GetDouble(const std::string& key, double d) const override {
        auto* t = Find(key);
        return t ? ConfigValue{*t}.DoubleValue().value_or(d) : d;
    }
    std::string GetString(const std::string& key, const std::string& d) const override {
        auto* t = Find(key);
        return t ? *t : d;
    }
    void Join() {
        for (auto& t : threads_) t.join();
        threads_.clear();
    }

private:
    const std::string* Find(const std::string& key) const {
        auto it = remote.find(key);
        return it == remote.end() ? nullptr : &it->second;
    }
    std::vector<std::thread> threads_;
};

constexpr const char* kAdmostNimbraConfig = R"({"Enabled": true, "settingProviderMap": {
    "Count": "AdmostRemoteConfigService", "Big": "AdmostRemoteConfigService", "Ratio": "AdmostRemoteConfigService",
    "Delay": "AdmostRemoteConfigService", "On": "AdmostRemoteConfigService", "Name": "AdmostRemoteConfigService",
    "Placement": "AdmostRemoteConfigService", "Thresholds": "AdmostRemoteConfigService"}})";

class AdmostRemoteConfigServiceTest : public ::testing::Test {
protected:
    AdmostRemoteConfigServiceTest() {
        sdk.WriteConfig("NimbraConfig", kAdmostNimbraConfig);
        sdk.WriteConfig("AdmostConfig", R"({"AutoInitialize": true, "AndroidAppId": "android-app"})");
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        BrenmoorGames::Toolkin::BGAdmostBridge::UseSdk(&admost);
        AdmostRemoteConfigService::UseSdk(&admost);
    }
    ~AdmostRemoteConfigServiceTest() override {
        admost.Join();
        BrenmoorGames::Toolkin::BGAdmostBridge::UseSdk(nullptr);
        AdmostRemoteConfigService::UseSdk(nullptr);
    }
    // The service result is watched before the bridge is injected, so serviceResult stays empty
    // only if nothing has been reported.
    void Launch() {
        AdmostRemoteConfigService::Inject();
        Nimbra::RegisterConfig(&asset);
        Nimbra::Instance().Initialize();
        AdmostRemoteConfigService::Instance().WhenReady([this](InitializationResult r) { serviceResult = r; });
        BrenmoorGames::Toolkin::BGAdmostBridge::Inject();
        // Join makes sure a started answer has been given, and the step after it lets the main
        // thread act on it.
        for (int i = 0; i < 5; ++i) {
            admost.Join();
            sdk.Step();
        }
    }
    std::vector<std::string> Lines() const { return sdktest::Lines(capture, AdmostRemoteConfigService::kTag); }

    // Declared first and so destroyed last: the log capture, the fake and the asset go before the
    // world they ran in.
    sdktest::SdkTestWorld sdk;
    engine::PlatformLog::ScopedCapture capture;
    ScriptedAdmostRemote admost;
    nimbratest::TunedConfig asset;
    std::optional<InitializationResult> serviceResult;
};

TEST_F(AdmostRemoteConfigServiceTest, FieldsTakeTheSdksValuesByTypeAndTheDefaultsWhereItHasNone) {
    // Big, Delay and On have no remote text, so the fake returns whatever default it is asked
    // with.
    admost.remote = {{"Count", "42"}, {"Ratio", "0.1"}, {"Placement", "2"}, {"Name", "remote"}, {"Thresholds", "[9]"}};
    Launch();
    EXPECT_EQ(serviceResult, InitializationResult::Initialized);
    EXPECT_EQ(asset.count, 42);
    EXPECT_EQ(asset.ratio, static_cast<float>(0.1)) << "the SDK's double narrowed to single precision";
    EXPECT_EQ(asset.placement, nimbratest::Placement::Centered);
    EXPECT_EQ(*Nimbra::Cache().Find("Placement"), Value(2)) << "cached as an enumeration value, not a raw integer";
    EXPECT_EQ(asset.name, "remote");
    EXPECT_EQ(asset.thresholds, (std::vector<int>{9}));
    EXPECT_EQ(asset.big, 7) << "never configured remotely: its default";
    EXPECT_EQ(asset.delay, 1.5);
    EXPECT_TRUE(asset.on);
}

TEST_F(AdmostRemoteConfigServiceTest, ABridgeThatNeverStartsTimesOutYetTheSdkStillAnswers) {
    admost.answers = false;
    admost.remote = {{"Count", "42"}};
    Launch();
    EXPECT_FALSE(serviceResult);
    // Nothing has been reported after the five steps of Launch; 10.2 more seconds are enough for
    // the time-out to report the failure.
    sdk.Advance(10.2);
    EXPECT_EQ(serviceResult, InitializationResult::FailedToInitialize);
    EXPECT_THAT(Lines(), Contains("Timeout"));
    // The getters of the fake do not depend on its start, so the sync still reads 42 after the
    // service has failed.
    EXPECT_EQ(asset.count, 42);
}

TEST_F(AdmostRemoteConfigServiceTest, AKeyWithoutADefaultIsNullAndAWideValueForA32BitFieldFailsTheConversion) {
    // This is 2 to the 32nd. Cut to 32 bits it would silently become 0, so the Int32 request has
    // to throw, while the Int64 request returns it whole.
    admost.remote = {{"Count", "4294967296"}};
    Launch();
    auto& service = AdmostRemoteConfigService::Instance();
    EXPECT_EQ(service.GetValue(RemoteFieldType::Int32, "Missing"), Value());
    EXPECT_THAT(Lines(), Contains("Missing isn't in defaultValues dictionary. Returning\"default\"..."));
    EXPECT_ANY_THROW(service.GetValue(RemoteFieldType::Int32, "Count"));
    EXPECT_EQ(service.GetValue(RemoteFieldType::Int64, "Count"), Value(std::int64_t{4294967296}));
    EXPECT_EQ(asset.count, 5);
}

}  // namespace
