/*
 * Tests the module that registers analytics services, starts them together and reports one result
 * for them. Its start waits for consent, then for Nimbra, then initializes the registered services
 * and reports once the last has answered. The two probes hold back their callbacks until a test
 * releases them, so each of these stages can be looked at on its own. Other tests cover lookup by
 * interface, double registration, the configuration handed to Nimbra and the retry after a lost
 * connection.
 */
#include "sdk/analytics/Tallio.h"

#include <functional>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/analytics/IFirebaseAnalyticsService.h"
#include "sdk/analytics/NullAnalyticsService.h"
#include "sdk/remoteconfig/Nimbra.h"

using namespace BrenmoorGames::TallioModule;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// A service that reports when the test says so.
class ProbeAnalyticsService final : public IAdjustAnalyticsService {
public:
    // A count instead of a flag, so an unwanted second start would show.
    int initializeCalls = 0;

    void Initialize() override { ++initializeCalls; }
    // False both before a report and after a failure; WhenReady is what tells the two apart.
    bool Ready() const override { return result_ == InitializationResult::Initialized; }
    void WhenReady(ReadyCallback callback) override {
        // A late caller gets the known result at once, while an early one is kept until Report.
        if (result_) return callback(*result_);
        waiters_.push_back(std::move(callback));
    }
    void SendCustom(const std::string&, const AnalyticsParameters&) override {}
    void SendAdRevenue(double, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void SendECPMEvent(const std::string&, double, const std::string&) override {}

    void Report(InitializationResult result) {
        // Stored before the callbacks run, so that a callback asking Ready or WhenReady already
        // sees the result.
        result_ = result;
        // The exchange empties the list before the loop starts. A callback may then register again
        // without changing the vector being walked, and a second Report does not call old waiters
        // again.
        for (auto& waiter : std::exchange(waiters_, {})) waiter(result);
    }

private:
    std::optional<InitializationResult> result_;
    std::vector<ReadyCallback> waiters_;
};

/// The consent manager as the bridges see it, settled when the test says so.
class ProbeConsent final : public BrenmoorGames::Toolkin::IConsentState {
public:
    bool ready = false;
    std::vector<ReadyCallback> waiters;

    bool Ready() const override { return ready; }
    // Fixed answers here and below, so the moment of settling is the one thing a test varies.
    bool UserConsentYes() const override { return true; }
    bool IsGDPRRequired() const override { return false; }
    bool IsCCPARequired() const override { return false; }
    void WhenReady(ReadyCallback callback) override {
        if (ready) return callback(InitializationResult::Initialized);
        waiters.push_back(std::move(callback));
    }
    void Settle() {
        // Same order as in Report: the state first, then the callbacks from a list already
        // emptied.
        ready = true;
        for (auto& waiter : std::exchange(waiters, {})) waiter(InitializationResult::Initialized);
    }
};

class TallioTest : public analyticstest::AnalyticsTest {
protected:
    // Sets Nimbra's state directly instead of running its start. Called before Tallio's Initialize
    // it removes the wait for Nimbra, called afterwards it ends it.
    void NimbraReady() { BrenmoorGames::NimbraModule::Nimbra::Instance().SetState(InitializationResult::Initialized); }
};

TEST_F(TallioTest, ServiceLookupFindsTheFirstServiceOfAnInterfaceOrNull) {
    ProbeAnalyticsService adjustLike;
    // Registered first, so that finding adjustLike later depends on its type and not on its
    // position.
    NullEngineAnalyticsService::Inject();
    EXPECT_EQ(Tallio::Service<IAdjustAnalyticsService>(), nullptr);
    Tallio::RegisterService(adjustLike);
    EXPECT_EQ(Tallio::Service<IAdjustAnalyticsService>(), &adjustLike);
    // A registered service is not found under an interface it does not implement, even though both
    // are analytics services.
    EXPECT_EQ(Tallio::Service<IFirebaseAnalyticsService>(), nullptr);
    EXPECT_NE(Tallio::Service<NullEngineAnalyticsService>(), nullptr);
}

TEST_F(TallioTest, RegisteringTheSameServiceTwiceOnlyWarns) {
    ProbeAnalyticsService service;
    Tallio::RegisterService(service);
    Tallio::RegisterService(service);
    EXPECT_EQ(Tallio::Services().size(), 1u);
    // The log uses the bare class name, without the namespace around it. The second call adds its
    // warning and leaves the list at one entry.
    EXPECT_THAT(Lines(Tallio::kTag), ElementsAre("ProbeAnalyticsService is registered to Tallio",
                                                 "ProbeAnalyticsService is already added to Tallio"));
}

TEST_F(TallioTest, WithoutServicesTheModuleFails) {
    // Nimbra is ready, so the missing services are what decides the result.
    NimbraReady();
    std::optional<InitializationResult> result;
    Tallio::Instance().Initialize();
    Tallio::Instance().WhenReady([&result](InitializationResult r) { result = r; });
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    EXPECT_THAT(Lines(Tallio::kTag), Contains("There is no service registered!"));
}

TEST_F(TallioTest, OnlyNullServicesStillInitializeOnceConsentAndNimbraAreReady) {
    ProbeConsent consent;
    // Linked before Initialize, because consent is the first thing the start waits for.
    BrenmoorGames::Toolkin::BridgeLinks::UseConsent(&consent);
    NullEngineAnalyticsService::Inject();
    NullGameAnalyticsService::Inject();
    NullFacebookAnalyticsService::Inject();
    std::optional<InitializationResult> result;
    Tallio::Instance().Initialize();
    Tallio::Instance().WhenReady([&result](InitializationResult r) { result = r; });

    EXPECT_FALSE(result) << "waits for the consent manager";
    // Settling consent moves the start on to its next wait, so result must still be empty
    // afterwards.
    consent.Settle();
    EXPECT_FALSE(result) << "then for Nimbra";
    NimbraReady();
    EXPECT_EQ(result, InitializationResult::Initialized);
    const auto lines = Lines(Tallio::kTag);
    EXPECT_THAT(lines, Contains("DataUsageConsentManager is required for Tallio. Will continue after "
                                "DataUsageConsentManager initialization"));
    EXPECT_THAT(lines, Contains("Nimbra is required for Tallio. Will continue after Nimbra initialization"));
    EXPECT_THAT(lines, Contains("Initializing NullGameAnalyticsService"));
    // The position counts from 1. Registration and answers have the same order here, so the second
    // service shows as 2 / 3 even though it failed.
    EXPECT_THAT(lines,
                Contains("Service 2 / 3: \"NullGameAnalyticsService\" initialization result: FailedToInitialize"));
    // Counts the services that have answered, not those that succeeded: the game and Facebook null
    // services both report a failure.
    EXPECT_EQ(Tallio::Instance().InitializedServiceCount(), 3u);
}

TEST_F(TallioTest, ReportsOnlyWhenTheLastServiceHasReportedWhateverTheResults) {
    ProbeAnalyticsService first, second;
    Tallio::RegisterService(first);
    Tallio::RegisterService(second);
    NimbraReady();
    std::optional<InitializationResult> result;
    // Nimbra is ready and this test links no consent manager, so both services are started before
    // Initialize returns.
    Tallio::Instance().Initialize();
    Tallio::Instance().WhenReady([&result](InitializationResult r) { result = r; });
    EXPECT_EQ(first.initializeCalls, 1);
    EXPECT_EQ(second.initializeCalls, 1);

    // The service registered last answers first, so the module has to count answers and cannot
    // simply wait for the last in the list.
    second.Report(InitializationResult::FailedToInitialize);
    EXPECT_FALSE(result);
    first.Report(InitializationResult::FailedToInitialize);
    EXPECT_EQ(result, InitializationResult::Initialized) << "a failed service does not fail the module";
}

TEST_F(TallioTest, AFailedNimbraStillLetsTheServicesStart) {
    ProbeAnalyticsService service;
    Tallio::RegisterService(service);
    Tallio::Instance().Initialize();
    // No service may be touched while Nimbra is still undecided.
    EXPECT_EQ(service.initializeCalls, 0);
    // Either outcome ends the wait; success is not required.
    BrenmoorGames::NimbraModule::Nimbra::Instance().SetState(InitializationResult::FailedToInitialize);
    EXPECT_EQ(service.initializeCalls, 1);
}

TEST_F(TallioTest, StartHookRegistersTheConfigurationWithNimbra) {
    // Inject alone has to register the configuration, as Initialize is not called in this test.
    Tallio::Inject();
    const auto& configs = BrenmoorGames::NimbraModule::Nimbra::ConfigList();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].typeName(), "TallioConfig");
    std::vector<std::string> keys;
    for (const auto& field : configs[0].BindFields()) keys.emplace_back(field->setting().key);
    EXPECT_THAT(keys, Contains("analyticsEnabled"));
    EXPECT_THAT(keys, Contains("analyticsDefaultLevelEventFormatter"));
    // Adding or removing a bindable field in TallioConfig changes this number, so it has to be
    // adjusted along with the field.
    EXPECT_EQ(keys.size(), 11u) << "every field but the catalogue and AutoInitialize";
}

TEST_F(TallioTest, StartingOfflineFailsAndRetriesOnceOnline) {
    NullEngineAnalyticsService::Inject();
    NimbraReady();
    // Set before Initialize and with Nimbra ready, so the connection is what makes the start fail.
    BrenmoorGames::Toolkin::SystemReachability::SetOverride(BrenmoorGames::Toolkin::NetworkReachability::NotReachable);
    // A list, because more than one result is expected: the failure first and a success after the
    // retry.
    std::vector<InitializationResult> results;
    Tallio::Instance().Initialize();
    // The failure happened before this line, so it reaches results because Subscribe passes on the
    // current state. The address of results serves as the key of the subscription.
    Tallio::Instance().State().Subscribe(engine::DelegateKey::Named(&results),
                                         [&results](bool, InitializationResult r) { results.push_back(r); });
    EXPECT_THAT(results, Contains(InitializationResult::FailedToInitialize));
    // Reporting a connection is enough to start the module again; there is no second Initialize.
    BrenmoorGames::Toolkin::InternetConnectionManager::SetNetworkReachability(sdktest::SdkTestWorld::Reachable());
    EXPECT_TRUE(Tallio::Instance().Ready());
    // The handler holds a reference to the local results, so it has to be removed before that goes
    // out of scope.
    Tallio::Instance().State().Unsubscribe(engine::DelegateKey::Named(&results));
}

}  // namespace
