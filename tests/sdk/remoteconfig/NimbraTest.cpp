/*
 * Exercises the whole Nimbra pass with a scripted provider: binding the fields of an asset,
 * restoring them from the cache, publishing defaults and syncing the provider's answers into cache
 * and asset. Launch plays one app start, and Relaunch resets the singletons but leaves the
 * preferences store, so the next Launch finds only what was saved. SeedCache fills that store
 * ahead of a launch, and Saved reads it without going through Nimbra's own cache. Many tests use a
 * provider that does not finish on start, which holds back the sync and leaves the restored values
 * to be examined alone.
 */
#include "sdk/remoteconfig/Nimbra.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/remoteconfig/NimbraTestAssets.h"
#include "sdk/remoteconfig/ScriptedRemoteService.h"

using namespace BrenmoorGames::NimbraModule;
using BrenmoorGames::Toolkin::InitializationResult;
using BrenmoorGames::VaultryModule::Value;
using BrenmoorGames::VaultryModule::Vaultry;
using nimbratest::Placement;
using nimbratest::PromoSlot;
using nimbratest::ScriptedRemoteService;
using nimbratest::TunedConfig;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class NimbraTest : public ::testing::Test {
protected:
    // Only a starting point: a test that needs another provider map writes NimbraConfig again
    // before it calls Launch.
    NimbraTest() { sdk.WriteConfig("NimbraConfig", nimbratest::kNimbraConfig); }

    /// One launch: registers the asset and the provider, initializes and returns the result.
    std::optional<InitializationResult> Launch(TunedConfig& asset) {
        Nimbra::RegisterService("Scripted", provider);
        Nimbra::RegisterConfig(&asset);
        Nimbra::Instance().Initialize();
        // If the module has not reported by now, the returned value is empty and result is filled
        // in later, when it does.
        Nimbra::Instance().WhenReady([this](InitializationResult r) { result = r; });
        return result;
    }
    /// Ends the launch as the app would: a fresh process finds only what was saved.
    void Relaunch() {
        testsupport::SdkSingletons::Reset();
        sdk.WriteConfig("NimbraConfig", nimbratest::kNimbraConfig);
        // Assigning a new provider into the same object clears its answers, failing keys and
        // counters.
        provider = ScriptedRemoteService{};
        result.reset();
    }
    /// The cache as a fresh reader of the preferences store sees it.
    std::unique_ptr<BrenmoorGames::VaultryModule::VaultryPreferences> Saved() {
        return Vaultry::FromPreferences(sdk.prefs(), "Nimbra");
    }
    void SeedCache(const std::string& key, Value value, std::string version = Nimbra::AppVersion()) {
        auto store = Saved();
        // A cache written by another app version is emptied at launch, so a seeded entry survives
        // only with the current version, which is the default argument.
        store->Set(Nimbra::kVersionKey, version);
        store->SetValue(key, std::move(value));
        store->Save();
    }
    std::vector<std::string> Lines() const { return sdktest::Lines(capture, "Nimbra"); }

    sdktest::SdkTestWorld sdk;
    engine::PlatformLog::ScopedCapture capture;
    ScriptedRemoteService provider;
    std::optional<InitializationResult> result;  // of the latest launch, once reported
};

TEST_F(NimbraTest, FirstLaunchCachesAssetValuesHandsThemAsDefaultsAndSyncsProviderValues) {
    // Placement is answered as a 64-bit integer although its default is the 32-bit 1, and
    // Thresholds and Slot are answered as JSON text.
    provider.answers = {{"Count", 42},
                        {"Big", std::int64_t{1} << 40},
                        {"Ratio", 0.25f},
                        {"Delay", 9.5},
                        {"On", false},
                        {"Name", "remote"},
                        {"Placement", std::int64_t{2}},
                        {"Thresholds", "[5,6,7]"},
                        {"Slot", R"({"id":"shop","weight":8})"}};
    TunedConfig asset;
    EXPECT_EQ(Launch(asset), InitializationResult::Initialized);

    const auto& defaults = Nimbra::Instance().DefaultRemoteVariables();
    EXPECT_EQ(defaults.at("Count"), Value(5));
    EXPECT_EQ(defaults.at("Placement"), Value(1));
    EXPECT_EQ(defaults.at("Thresholds"), Value("[1,2]"));
    EXPECT_EQ(defaults.at("Slot"), Value(R"({"id":"home","weight":3})"));
    // A field without a key of its own is listed under the asset name and the field name joined by
    // an underscore. It has no provider and keeps "plain".
    EXPECT_EQ(defaults.at("TunedConfig_unkeyed"), Value("plain"));

    EXPECT_EQ(asset.count, 42);
    EXPECT_EQ(asset.big, std::int64_t{1} << 40);
    EXPECT_EQ(asset.ratio, 0.25f);
    EXPECT_EQ(asset.delay, 9.5);
    EXPECT_FALSE(asset.on);
    EXPECT_EQ(asset.name, "remote");
    EXPECT_EQ(asset.placement, Placement::Centered);
    EXPECT_EQ(asset.thresholds, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(asset.slot, (PromoSlot{"shop", 8}));
    EXPECT_EQ(asset.unkeyed, "plain");

    // Read from the preferences, so these checks show that the sync was saved and not just held in
    // memory.
    auto saved = Saved();
    EXPECT_EQ(*saved->Find("Count"), Value(42));
    EXPECT_EQ(*saved->Find(Nimbra::kVersionKey), Value(Nimbra::AppVersion()));
    // The entry keeps the width the provider used, 64 bits, rather than the 32-bit form in which
    // the field itself is extracted.
    EXPECT_EQ(*saved->Find("Placement"), Value(std::int64_t{2}));
    EXPECT_THAT(Lines(), Contains("Starting configuration: TunedConfig"));
    EXPECT_THAT(Lines(), Contains("Initialized service 1/1: Scripted; Status: Initialized"));
    EXPECT_THAT(Lines(), Contains("Remote setting field \"Count\" is provided by Scripted"));
    EXPECT_THAT(Lines(), Contains("Remote setting field \"  \" doesn't have a provider"));
    EXPECT_THAT(Lines(), Contains("Remote variable field \"Count (count - cache id: Count)\" is waiting for "
                                  "configuration with default value: 5"));
}

TEST_F(NimbraTest, ProvidersAskedWithTheFieldType) {
    TunedConfig asset;
    Launch(asset);
    using T = RemoteFieldType;
    const std::vector<std::pair<T, std::string>> expected = {
        {T::Int32, "Count"},  {T::Int64, "Big"},         {T::Single, "Ratio"},     {T::Double, "Delay"},
        {T::Boolean, "On"},   {T::String, "Name"},       {T::Enumeration, "Placement"},
        {T::Other, "Thresholds"}, {T::Other, "Slot"}};
    // The comparison covers order and count: each field with a provider is asked once, and the
    // unkeyed field is not asked at all.
    EXPECT_EQ(provider.asked, expected);
}

TEST_F(NimbraTest, NextLaunchStartsFromTheCacheWhenTheProviderAnswersDefaults) {
    provider.answers = {{"Count", 3}, {"Name", "cached"}};
    TunedConfig first;
    Launch(first);
    Relaunch();

    // The provider has no answers this time: a field keeps what the cache restored.
    provider = ScriptedRemoteService(InitializationResult::FailedToInitialize, /*finishOnStart=*/false);
    TunedConfig second;
    Launch(second);
    EXPECT_EQ(second.count, 3);
    EXPECT_EQ(second.name, "cached");
    // Defaults are taken after the restore, so this launch offers the cached 3 and not the asset's
    // 5.
    EXPECT_EQ(Nimbra::Instance().DefaultRemoteVariables().at("Count"), Value(3));
}

TEST_F(NimbraTest, AnAppVersionChangeEmptiesTheCacheBeforeAnyFieldIsRestored) {
    // Had the field been restored before the cache was emptied, count would now be 77.
    SeedCache("Count", 77, "0.0.old");
    provider = ScriptedRemoteService(InitializationResult::Initialized, /*finishOnStart=*/false);
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(asset.count, 5);
    // The emptied cache is filled again in the same launch, with the asset's 5 and the current
    // version.
    EXPECT_EQ(*Nimbra::Cache().Find("Count"), Value(5));
    EXPECT_EQ(*Nimbra::Cache().Find(Nimbra::kVersionKey), Value(Nimbra::AppVersion()));
}

TEST_F(NimbraTest, AValueThatDoesNotConvertKeepsThePreviousCacheEntryAndSaysWhy) {
    // 12 differs from the asset's 5, so the checks can tell a kept cache entry from a fall back to
    // the asset.
    SeedCache("Count", 12);
    provider.failingKeys = {"Count"};
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(asset.count, 12);
    EXPECT_EQ(*Saved()->Find("Count"), Value(12));
    EXPECT_THAT(Lines(), Contains("[!] Couldn't update cache"));
}

TEST_F(NimbraTest, AnEnumerationAnsweredAsInt64TakesItNowAndFallsBackToTheAssetNextLaunch) {
    provider.answers = {{"Placement", std::int64_t{2}}};
    TunedConfig first;
    Launch(first);
    EXPECT_EQ(first.placement, Placement::Centered);
    Relaunch();

    provider = ScriptedRemoteService(InitializationResult::Initialized, /*finishOnStart=*/false);
    TunedConfig second;
    Launch(second);
    // The first launch cached a 64-bit 2. Restoring does not take an enumeration entry of that
    // width, so the field stays at the asset's Bottom and the entry is replaced with the 32-bit 1.
    EXPECT_EQ(second.placement, Placement::Bottom);
    EXPECT_EQ(*Nimbra::Cache().Find("Placement"), Value(1));
}

// One seeded entry and what a launch must make of it: the field, the entry afterwards and the
// logged line.
struct CachedCase {
    const char* name;
    const char* key;
    Value cached;
    std::function<bool(const TunedConfig&)> fieldIsRight;
    std::optional<Value> cacheAfter;  // empty: unchanged
    std::string line;                 // empty: none expected
};

TEST_F(NimbraTest, CachedValuesThatDoNotFitAreHandledFieldByField) {
    // An entry of the wrong type is replaced by the asset's value, while text that fails to parse
    // stays in the cache. So "twelve" for Count becomes 5, but "[1," for Thresholds remains and
    // only the field keeps its two elements. A null entry empties a string field, whereas empty
    // text leaves a JSON field alone.
    const std::vector<CachedCase> cases = {
        {"wrong type", "Count", Value("twelve"), [](const TunedConfig& c) { return c.count == 5; }, Value(5),
         "[!] Re-adding Count to cache"},
        {"null string", "Name", Value(), [](const TunedConfig& c) { return c.name.empty(); }, std::nullopt, ""},
        {"empty JSON", "Thresholds", Value(""), [](const TunedConfig& c) { return c.thresholds.size() == 2; },
         std::nullopt, ""},
        {"bad JSON", "Thresholds", Value("[1,"), [](const TunedConfig& c) { return c.thresholds.size() == 2; },
         std::nullopt, "[!] Couldn't parse thresholds : [1,"},
        {"JSON of the wrong shape", "Slot", Value(R"({"weight":"heavy"})"),
         [](const TunedConfig& c) { return c.slot == PromoSlot{"home", 3}; }, std::nullopt,
         "[!] Couldn't parse slot : {\"weight\":\"heavy\"}"},
        {"enumeration as text", "Placement", Value("Top"), [](const TunedConfig& c) { return c.placement == Placement::Bottom; },
         Value(1), ""},
        {"enumeration member", "Placement", Value(0), [](const TunedConfig& c) { return c.placement == Placement::Top; },
         std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedCache(c.key, c.cached);
        // With the sync held back, the field and the entry show the effect of the restore only.
        provider = ScriptedRemoteService(InitializationResult::Initialized, /*finishOnStart=*/false);
        TunedConfig asset;
        Launch(asset);
        EXPECT_TRUE(c.fieldIsRight(asset));
        EXPECT_EQ(*Nimbra::Cache().Find(c.key), c.cacheAfter.value_or(c.cached));
        if (!c.line.empty()) {
            EXPECT_THAT(Lines(), Contains(c.line));
        }
        Relaunch();
        // Relaunch keeps the store, so without this a seeded entry would reach the next case.
        sdk.prefs().DeleteAll();
    }
}

TEST_F(NimbraTest, UnparsableProviderJsonLeavesTheFieldButIsCached) {
    provider.answers = {{"Thresholds", "not json"}};
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(asset.thresholds, (std::vector<int>{1, 2}));
    // Text is the right type for a JSON field, so it enters the cache; it is the field that cannot
    // take it and keeps 1 and 2.
    EXPECT_EQ(*Saved()->Find("Thresholds"), Value("not json"));
    EXPECT_THAT(Lines(), Contains("[!] Couldn't parse thresholds: not json"));
}

TEST_F(NimbraTest, AProviderValueOfAnotherTypeLeavesTheField) {
    // Text for a 32-bit field is refused when it is assigned, and the refusal is logged instead of
    // ending the launch.
    provider.answers = {{"Count", "many"}};
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(asset.count, 5);
    EXPECT_THAT(Lines(), Contains("[!] Couldn't set value to config field"));
}

TEST_F(NimbraTest, WithoutAServiceTheModuleFails) {
    TunedConfig asset;
    Nimbra::RegisterConfig(&asset);
    Nimbra::Instance().Initialize();
    Nimbra::Instance().WhenReady([this](InitializationResult r) { result = r; });
    // No frame is stepped here, so the failure has to be reported without waiting for one.
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    EXPECT_THAT(Lines(), Contains("There is no service registered!"));
}

TEST_F(NimbraTest, RegistrationsAreCheckedAndKeptOnce) {
    ScriptedRemoteService other;
    Nimbra::RegisterService("Scripted", provider);
    // The name is taken, so the second object is ignored and the list still points at the first.
    Nimbra::RegisterService("Scripted", other);
    ASSERT_EQ(Nimbra::Services().size(), 1u);
    EXPECT_EQ(Nimbra::Services()[0].second, &provider);
    EXPECT_THAT(Lines(), Contains("Scripted is registered to Nimbra"));
    EXPECT_THAT(Lines(), Contains("Scripted is already added to Nimbra"));

    TunedConfig asset;
    Nimbra::RegisterConfig(&asset);
    Nimbra::RegisterConfig(&asset);
    // A null asset is logged and left out, and a repeated one is not added again, so three calls
    // leave one entry. The cast supplies the asset type that a bare nullptr lacks.
    Nimbra::RegisterConfig(static_cast<TunedConfig*>(nullptr));
    EXPECT_EQ(Nimbra::ConfigList().size(), 1u);
    EXPECT_THAT(Lines(), Contains("You can't register a null object!"));
}

TEST_F(NimbraTest, ProviderMappingFaultsAreLoggedAndTheFieldKeepsItsValue) {
    // Count names a service that is not registered and Name a blank one. The log tells them apart,
    // as an invalid provider and as no provider.
    sdk.WriteConfig("NimbraConfig", R"({"Enabled": true, "settingProviderMap": {"Count": "Nobody", "Name": " "}})");
    // The provider could answer both keys, so the unchanged fields show that its answers were not
    // used.
    provider.answers = {{"Count", 1}, {"Name", "x"}};
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(asset.count, 5);
    EXPECT_EQ(asset.name, "asset");
    EXPECT_THAT(Lines(), Contains("Remote setting field \"Count\" has an invalid provider! (provider: Nobody)"));
    EXPECT_THAT(Lines(), Contains("Remote setting field \"Name\" doesn't have a provider"));
}

TEST_F(NimbraTest, AssetsSharingAKeyShareOneCacheEntryAndTheFlaggedFieldSuppliesTheDefault) {
    provider = ScriptedRemoteService(InitializationResult::Initialized, /*finishOnStart=*/false);
    provider.answers = {{"Count", 8}, {"Name", "remote"}};
    nimbratest::SharingConfig sharing;
    // Order matters: this asset is registered before Launch adds the other, so its count of 50 is
    // the one that creates the shared entry.
    Nimbra::RegisterConfig(&sharing);
    TunedConfig asset;
    Launch(asset);
    const auto& defaults = Nimbra::Instance().DefaultRemoteVariables();
    EXPECT_EQ(defaults.at("Count"), Value(50));  // the first bound field
    EXPECT_EQ(asset.count, 50);                   // restored from the entry the first asset created
    EXPECT_EQ(asset.name, "sharing");

    // The sync now runs, and the single answer for Count reaches both assets that share the key.
    provider.Finish();
    EXPECT_EQ(sharing.count, 8);
    EXPECT_EQ(asset.count, 8);
    EXPECT_EQ(asset.name, "remote");
}

TEST_F(NimbraTest, AnAssetNamingItsProviderBindsLikeAnyOther) {
    sdk.WriteConfig("NimbraConfig", R"({"Enabled": true, "settingProviderMap": {"Cap": "Scripted"}})");
    provider.answers = {{"Cap", 6}};
    nimbratest::AdmostTunedConfig admost;
    Nimbra::RegisterConfig(&admost);
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(admost.cap, 6);
    EXPECT_THAT(Lines(), Contains("Starting configuration: AdmostTunedConfig"));
}

TEST_F(NimbraTest, AFailingProviderCountsAsFinished) {
    provider = ScriptedRemoteService(InitializationResult::FailedToInitialize);
    TunedConfig asset;
    // A provider's failure counts toward the 1/1 total but is not passed on, so the module itself
    // still succeeds.
    EXPECT_EQ(Launch(asset), InitializationResult::Initialized);
    EXPECT_THAT(Lines(), Contains("Initialized service 1/1: Scripted; Status: FailedToInitialize"));
}

TEST_F(NimbraTest, AnOfflineStartRunsLateWhenOnlineAndOnlyUpdatesTheCache) {
    BrenmoorGames::Toolkin::InternetConnectionManager::SetNetworkReachability(
        BrenmoorGames::Toolkin::NetworkReachability::NotReachable);
    provider.answers = {{"Count", 99}};
    TunedConfig asset;
    // Offline, the module fails without starting the provider, which is why starts is still 0.
    EXPECT_EQ(Launch(asset), InitializationResult::FailedToInitialize);
    EXPECT_EQ(provider.starts, 0);

    // Going online starts the provider from within this call, with no frame in between. The late
    // sync writes 99 to the cache and leaves the asset at 5, so values do not change under a
    // running app.
    BrenmoorGames::Toolkin::InternetConnectionManager::SetNetworkReachability(sdktest::SdkTestWorld::Reachable());
    EXPECT_EQ(provider.starts, 1);
    EXPECT_EQ(asset.count, 5);
    EXPECT_EQ(*Saved()->Find("Count"), Value(99));
    EXPECT_THAT(Lines(), Contains("LateInitialized service 1/1: Scripted; Status: Initialized"));
    EXPECT_THAT(Lines(), Contains("Remote setting field \"Count\" is provided by Scripted [LATE INITIALIZE - CACHE UPDATE ONLY]"));
}

// A consent state that reports only when told to. WhenReady just stores the callback, so callbacks
// have to be registered before Finish, which calls them in that order.
class WaitingConsent final : public BrenmoorGames::Toolkin::IConsentState {
public:
    bool Ready() const override { return result.has_value(); }
    bool UserConsentYes() const override { return false; }
    bool IsGDPRRequired() const override { return false; }
    bool IsCCPARequired() const override { return false; }
    void WhenReady(ReadyCallback callback) override { waiters.push_back(std::move(callback)); }
    void Finish(InitializationResult r) {
        // Set before the callbacks run, so one that asks Ready gets true.
        result = r;
        for (auto& w : waiters) w(r);
    }
    std::optional<InitializationResult> result;
    std::vector<ReadyCallback> waiters;
};

TEST_F(NimbraTest, TheConfigurationPassWaitsForTheConsentManagerWhateverItsResult) {
    WaitingConsent consent;
    // Installed before Launch, so that Nimbra finds a consent state to wait for and holds back the
    // provider.
    BrenmoorGames::Toolkin::BridgeLinks::UseConsent(&consent);
    provider.answers = {{"Count", 4}};
    TunedConfig asset;
    Launch(asset);
    EXPECT_EQ(provider.starts, 0);
    EXPECT_THAT(Lines(), Contains("DataUsageConsentManager is required for Nimbra. Will continue after "
                                  "DataUsageConsentManager initialization"));
    // A failed consent result releases the pass just as a good one would: the provider's 4 reaches
    // the asset.
    consent.Finish(InitializationResult::FailedToInitialize);
    EXPECT_EQ(asset.count, 4);
    // The consent object is local to this test, so the link must not outlive it.
    BrenmoorGames::Toolkin::BridgeLinks::UseConsent(nullptr);
}

}  // namespace
