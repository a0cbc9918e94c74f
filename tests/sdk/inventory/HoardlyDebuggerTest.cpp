/*
 * Checks how the debug panel presents the inventory: items become optional entries built from what
 * is owned, with their quantities read live from the module. The set of entries is fixed until a
 * refresh, which rebuilds the section collapsed, so the test expands it again before looking.
 */
#include "sdk/inventory/HoardlyDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/inventory/Hoardly.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::HoardlyModule;
using BrenmoorGames::Toolkin::DebugOptionKind;
using BrenmoorGames::Toolkin::DebugPanel;
using BrenmoorGames::Toolkin::DebugValue;
using ::testing::ElementsAre;

TEST(HoardlyDebuggerTest, OptionalEntriesShowOwnedItemsAndRefreshPicksUpNewOnes) {
    sdktest::SdkTestWorld sdk;
    // Two items are known to the database, but an item gets an entry only once it is owned;
    // "coins" stays absent until some are added.
    sdk.WriteConfig("HoardlyConfig", R"({"Enabled": true, "itemDatabase": {
        "hint": {"id": "hint", "title": "Hint", "maxQuantity": 5},
        "coins": {"id": "coins", "title": "Coins"}}})");
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    Hoardly::Instance().Initialize();
    ASSERT_TRUE(Hoardly::Instance().Ready());
    Hoardly::AddItem("hint", 2);

    Hoardly::Instance().InitializeDebugger();
    sdk.Advance(5.1);
    EXPECT_THAT(panel.VisibleNames("Hoardly"),
                ElementsAre("Enabled", "Ready", "State", "Initialize", "InitializationDuration", "ExpandOptions"));

    Hoardly::ModuleDebugger().ExpandOptions();
    EXPECT_THAT(panel.VisibleNames("Hoardly"), ElementsAre("Enabled", "Ready", "State", "Initialize",
                                                           "InitializationDuration", "CollapseOptions",
                                                           "RefreshOptionalContainer", "hint"));
    auto hint = panel.Find("Hoardly", "hint");
    EXPECT_EQ(hint->kind(), DebugOptionKind::Int);
    EXPECT_FALSE(hint->Write(DebugValue{4}));  // quantities change through the module only
    Hoardly::AddItem("hint", 1);
    // The entry was fetched before the second AddItem and still reads 2 + 1 = 3, so it asks the
    // module at each read instead of keeping a copy.
    EXPECT_EQ(hint->Read(), DebugValue{3});

    Hoardly::AddItem("coins", 40);
    // Adding a kind not owned before does not create its entry; the press does. Here "coins" then
    // comes ahead of "hint", although hints were acquired first.
    ASSERT_TRUE(panel.Find("Hoardly", "RefreshOptionalContainer")->Press());
    EXPECT_EQ(panel.VisibleNames("Hoardly").back(), "ExpandOptions");  // rebuilt collapsed
    Hoardly::ModuleDebugger().ExpandOptions();
    EXPECT_THAT(panel.VisibleNames("Hoardly"), ElementsAre("Enabled", "Ready", "State", "Initialize",
                                                           "InitializationDuration", "CollapseOptions",
                                                           "RefreshOptionalContainer", "coins", "hint"));
    EXPECT_EQ(panel.Find("Hoardly", "coins")->Read(), DebugValue{40});
}
