/*
 * Runs the remote command against a fake Firebase SDK held in memory and checks its exit code and
 * printed text. Two small config assets supply the bound keys and their packaged defaults, a
 * preferences cache plays the player's last run, and the fake supplies the remote values. A fetch
 * is followed by an activation, which makes the server's values readable, and the command then
 * compares them with the cache. The fixture's sources point at its own members, so a test changes
 * those before it calls Run.
 */
#include "tools/remote/RemoteCommand.h"

#include <map>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/remoteconfig/RemoteSetting.h"
#include "sdk/remoteconfig/outside/FirebaseRemoteConfigSdk.h"

namespace {

using BrenmoorGames::NimbraModule::ConfigValue;
using BrenmoorGames::NimbraModule::RegisteredConfig;
using BrenmoorGames::NimbraModule::RemoteSetting;
using BrenmoorGames::NimbraModule::ValueSource;
using BrenmoorGames::Toolkin::TaskOutcome;
using ::testing::HasSubstr;
using ::testing::Not;

struct ToolAsset {
    int levelOrderId = 0;
    bool bannerAdsAvailable = true;
    std::string note = "packaged";
    template <class V>
    void Describe(V& v) {
        v.Field("levelOrderId", levelOrderId, RemoteSetting{"LevelOrderId"});
        v.Field("bannerAdsAvailable", bannerAdsAvailable, RemoteSetting{"BannerAdsAvailable"});
        v.Field("note", note, RemoteSetting{"Note"});
    }
};
// Binds the same key as ToolAsset with a different default, 1 against 0. The list must merge both
// into one row that names both fields and shows the 0 of the asset registered first.
struct OtherToolAsset {
    int levelOrderId = 1;
    template <class V>
    void Describe(V& v) {
        v.Field("levelOrderId", levelOrderId, RemoteSetting{"LevelOrderId"});
    }
};

// Answers its calls on a thread of its own, as the SDK does; a fetch stages `server`.
class ThreadedRemoteConfig final : public BrenmoorGames::NimbraModule::FirebaseRemoteConfigSdk {
public:
    // GetValue reads `active` alone; `server` gets there in ActivateAsync, not in the fetch. A
    // test can fill `active` directly to have remote values without fetching.
    std::map<std::string, std::string> active, server;
    bool failFetch = false;
    ~ThreadedRemoteConfig() override {
        // Destroying a joinable std::thread ends the process. Joining here also keeps the maps
        // alive until the work that uses them through `this` is done.
        if (worker.joinable()) worker.join();
    }
    void SetConfigSettingsAsync(BrenmoorGames::NimbraModule::ConfigSettings, Completion onDone) override {
        // Settings and defaults answer at once on the caller's thread, unlike the fetch and the
        // activation.
        onDone(TaskOutcome::Completed());
    }
    void SetDefaultsAsync(std::map<std::string, BrenmoorGames::NimbraModule::DefaultValue>, Completion onDone) override {
        onDone(TaskOutcome::Completed());
    }
    void FetchAsync(std::uint64_t, Completion onDone) override {
        Run([this, onDone] { onDone(failFetch ? TaskOutcome::Faulted("throttled") : TaskOutcome::Completed()); });
    }
    void ActivateAsync(std::function<void(TaskOutcome, bool)> onDone) override {
        Run([this, onDone] {
            // Replaced before the completion runs, so a caller that waits for it reads the new
            // values. There is no lock, so values must not be read while an activation is under
            // way.
            active = server;
            onDone(TaskOutcome::Completed(), true);
        });
    }
    ConfigValue GetValue(const std::string& key) const override {
        auto it = active.find(key);
        if (it == active.end()) return {};
        return {it->second, ValueSource::RemoteValue};
    }

private:
    void Run(std::function<void()> work) {
        // Waits for the previous call, since assigning to a joinable std::thread ends the process.
        // For the same reason a completion must not start the next call from the worker itself:
        // the thread would be joining itself.
        if (worker.joinable()) worker.join();
        worker = std::thread(std::move(work));
    }
    std::thread worker;
};

class RemoteCommandTest : public ::testing::Test {
protected:
    RemoteCommandTest() {
        sources.configs = {RegisteredConfig::Of(asset), RegisteredConfig::Of(other)};
        // Note is left out of the map, which is why its row shows (none) as the provider.
        sources.providerMap = {{"LevelOrderId", "FirebaseRemoteConfigService"},
                               {"BannerAdsAvailable", "FirebaseRemoteConfigService"}};
        cache->Set("___version___", "0.1");
        // 3 differs from both packaged defaults, 0 and 1, so a cached value can't be mistaken for
        // a default.
        cache->Set("LevelOrderId", 3);
        sources.cache = cache.get();
        sources.appVersion = "0.1";
        sources.firebase = &firebase;
    }
    int Run(const std::string& action) {
        // Both streams are emptied, so each check sees the latest run only.
        out.str("");
        err.str("");
        return tools::RunRemoteCommand({action}, sources, out, err);
    }
    /// The row of `key`, or empty.
    std::string RowOf(const std::string& key) const {
        // rfind with position 0 tests for a prefix. The space after the key keeps it from matching
        // a longer key that begins the same way.
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(key + " ", 0) == 0) return line;
        return {};
    }

    ToolAsset asset;
    OtherToolAsset other;
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    // Built from `prefs`, which must stay declared above it because members are initialised in
    // declaration order.
    std::unique_ptr<BrenmoorGames::VaultryModule::VaultryPreferences> cache =
        BrenmoorGames::VaultryModule::Vaultry::FromPreferences(prefs, "Nimbra");
    ThreadedRemoteConfig firebase;
    tools::RemoteSources sources;
    std::ostringstream out, err;
};

TEST_F(RemoteCommandTest, ListShowsEveryBoundKeyWithItsProviderDefaultCacheAndRemoteValue) {
    firebase.active = {{"BannerAdsAvailable", "false"}};
    ASSERT_EQ(Run("list"), 0);
    EXPECT_THAT(out.str(), HasSubstr("cache: version 0.1 (this build 0.1)"));
    const std::string order = RowOf("LevelOrderId");
    EXPECT_THAT(order, HasSubstr("ToolAsset.levelOrderId,OtherToolAsset.levelOrderId"));
    // After the provider come the default 0, the cached 3, a dash for no remote value, and the
    // source static.
    EXPECT_THAT(order, ::testing::MatchesRegex(".*Int32 +FirebaseRemoteConfigService +0 +3 +- +static.*"));
    EXPECT_THAT(RowOf("BannerAdsAvailable"), ::testing::MatchesRegex(".*True +- +false +remote.*"));
    EXPECT_THAT(RowOf("Note"), HasSubstr("(none)"));
    EXPECT_THAT(out.str(), HasSubstr("3 keys"));
}

TEST_F(RemoteCommandTest, ACacheOfAnotherVersionIsSaidToStartAfresh) {
    cache->Set("___version___", "0.0");
    ASSERT_EQ(Run("list"), 0);
    EXPECT_THAT(out.str(), HasSubstr("cache: version 0.0 (this build 0.1; the game starts it afresh)"));
}

TEST_F(RemoteCommandTest, FetchActivatesAndPrintsWhatDiffersFromThePlayersCache) {
    // The tool's SDK starts empty; the player's game holds the cache of its last run.
    firebase.server = {{"BannerAdsAvailable", "false"}, {"LevelOrderId", "3"}};
    ASSERT_EQ(Run("fetch"), 0) << err.str();
    // The cache holds nothing for this key, hence the dash, and the remote text false is printed
    // as the boolean False.
    EXPECT_THAT(out.str(), HasSubstr("BannerAdsAvailable: - (cached) -> False (remote)"));
    EXPECT_THAT(out.str(), Not(HasSubstr("LevelOrderId"))) << "3 is what the cache holds already";
    EXPECT_THAT(out.str(), HasSubstr("1 values differ from the cache"));
    // With the same value now cached, the second fetch of the unchanged server has nothing to
    // report.
    cache->Set("BannerAdsAvailable", false);
    ASSERT_EQ(Run("fetch"), 0);
    EXPECT_THAT(out.str(), HasSubstr("no value differs from the cache"));
}

TEST_F(RemoteCommandTest, AFailedFetchOrAMissingProviderIsAnErrorAndBadWordsAreUsageErrors) {
    firebase.failFetch = true;
    EXPECT_EQ(Run("fetch"), 1);
    EXPECT_THAT(err.str(), HasSubstr("the fetch failed: throttled"));
    sources.firebase = nullptr;
    EXPECT_EQ(Run("fetch"), 1);
    EXPECT_EQ(Run("push"), 2);
}

}  // namespace
