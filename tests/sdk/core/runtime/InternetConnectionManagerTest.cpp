/*
 * Sets a pretend system reachability and checks what the manager reports and when it raises its
 * change event. A direct read fills the cache silently, while the watcher started by Inject()
 * polls, updates the cache and tells listeners. Time moves only through the test world's
 * Advance(), so the polling interval can be checked without waiting.
 */
#include "sdk/core/runtime/InternetConnectionManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "support/ScopedListener.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// Every change the manager raises while the recorder lives.
struct Recorder {
    std::vector<NetworkReachability> changes;
    // Declared after changes, so it is built later and destroyed first, and the callback always
    // finds a live vector. The callback holds this, so a recorder must stay where it was made.
    testsupport::ScopedListener<NetworkReachability> listening{
        InternetConnectionManager::NetworkReachabilityChanged, [this](NetworkReachability r) { changes.push_back(r); }};
};

}  // namespace

TEST(InternetConnectionManagerTest, FirstReadAsksTheSystemWithoutAnEvent) {
    sdktest::SdkTestWorld sdk;
    SystemReachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    Recorder recorder;

    EXPECT_EQ(InternetConnectionManager::GetNetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    // Cached until the watcher polls.
    EXPECT_EQ(InternetConnectionManager::GetNetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST(InternetConnectionManagerTest, PollingNoticesEachChangeOnceWithinTwoSecondsOfRealTime) {
    sdktest::SdkTestWorld sdk;
    sdk.world().clock.timeScale = 0;  // the watcher runs on real time
    // Has to listen before Inject(), which already raises the first event.
    Recorder recorder;
    engine::PlatformLog::ScopedCapture log;
    InternetConnectionManager::Inject();
    ASSERT_EQ(recorder.changes.size(), 1u);  // the first poll fills the empty cache

    sdk.Advance(5);
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    // Just over the two-second limit, so one poll must have fallen within it.
    sdk.Advance(2.05);
    EXPECT_EQ(recorder.changes.size(), 2u);
    // Several polls pass here with nothing changed; an event from one of them would add a fourth
    // entry to the list below.
    sdk.Advance(6);
    SystemReachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    sdk.Advance(2.05);

    EXPECT_THAT(recorder.changes,
                ElementsAre(sdktest::SdkTestWorld::Reachable(), NetworkReachability::NotReachable,
                            NetworkReachability::ReachableViaCarrierDataNetwork));
    EXPECT_THAT(sdktest::Lines(log, "[InternetConnectionManager]"),
                ElementsAre("Internet Reachability changed to: ReachableViaLocalAreaNetwork",
                            "Internet Reachability changed to: NotReachable",
                            "Internet Reachability changed to: ReachableViaCarrierDataNetwork"));
}
