/*
 * Exercises the inventory through its static interface and checks three views of each change: the
 * quantity in memory, the events raised and the record in the preferences store. The fixture
 * writes the configuration, starts the module and collects the events as pairs of id and quantity.
 * Tests that need existing stored data must put it in the preferences before calling Start,
 * because loading happens during initialization. With AutoSave on, changes reach the store at
 * once; otherwise they wait for the global save event.
 */
#include "sdk/inventory/Hoardly.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/GlobalEventsManager.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "sdk/inventory/InventoryPayload.h"

using namespace BrenmoorGames::HoardlyModule;
using BrenmoorGames::VaultryModule::Vaultry;

namespace {

// The two items cover both capacity rules: "hint" stops at 5, while a maxQuantity of 0 makes
// "coins" unlimited.
std::string Config(bool autoSave) {
    return std::string(R"({"Enabled": true, "AutoSave": )") + (autoSave ? "true" : "false") + R"(, "itemDatabase": {
        "hint": {"id": "hint", "title": "Hint", "maxQuantity": 5},
        "coins": {"id": "coins", "title": "Coins", "maxQuantity": 0}}})";
}

using Event = std::pair<std::string, int>;

class HoardlyTest : public ::testing::Test {
protected:
    void Start(bool autoSave = true) {
        sdk.WriteConfig("HoardlyConfig", Config(autoSave));
        // The module reads its configuration on initialization, so it must not be ready before
        // this point.
        ASSERT_FALSE(Hoardly::Instance().Ready());
        Hoardly::Instance().Initialize();
        ASSERT_TRUE(Hoardly::Instance().Ready());
        // Handlers are attached after initialization, so the lists hold only what the test itself
        // causes.
        Hoardly::ItemAdded.Add(engine::DelegateKey::Named(&added), [this](std::string id, int q) { added.emplace_back(id, q); });
        Hoardly::ItemRemoved.Add(engine::DelegateKey::Named(&removed), [this](std::string id, int q) { removed.emplace_back(id, q); });
    }
    /// The record as a fresh reader of the preferences store sees it.
    std::vector<InventoryEntry> Stored() {
        // A separate store is opened over the same preferences, so changes that exist only in the
        // module's memory are not seen.
        auto store = Vaultry::FromPreferences(sdk.prefs(), "hoardly");
        return store->Get<InventoryPayload>("inventory", InventoryPayload{}).items;
    }
    void TearDown() override {
        // The events are static and the handlers capture the fixture, so they must go before the
        // fixture is destroyed.
        Hoardly::ItemAdded.Clear();
        Hoardly::ItemRemoved.Clear();
    }

    sdktest::SdkTestWorld sdk;
    std::vector<Event> added, removed;
};

TEST_F(HoardlyTest, AddingClampsToCapacityAndReportsRequestedOrStoredQuantity) {
    Start();
    Hoardly::AddItem("hint", 8);  // new entry: stored and reported as 5
    Hoardly::SetOwnedQuantity("hint", 4);
    // Discards the event from the first addition, so that only the clamped one is compared.
    added.clear();
    EXPECT_FALSE(Hoardly::IsMaxCapacity("hint"));

    // The event carries the requested 3 although only 1 fits, whereas a new entry reports the
    // stored amount.
    Hoardly::AddItem("hint", 3);  // owned entry: 4 + 3 clamps to 5, the request is reported

    EXPECT_EQ(Hoardly::GetOwnedQuantity("hint"), 5);
    EXPECT_TRUE(Hoardly::IsMaxCapacity("hint"));
    EXPECT_EQ(added, (std::vector<Event>{{"hint", 3}}));
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"hint", 5}}));
}

TEST_F(HoardlyTest, NewEntryOverCapacityIsStoredAndReportedClamped) {
    Start();
    Hoardly::AddItem("hint", 8);
    EXPECT_EQ(Hoardly::GetOwnedQuantity("hint"), 5);
    EXPECT_EQ(added, (std::vector<Event>{{"hint", 5}}));
}

TEST_F(HoardlyTest, UnlimitedItemsNeitherOverflowNorGoNegative) {
    Start();
    Hoardly::AddItem("coins", INT_MAX);
    // The sum would exceed the range of int, so the quantity stays at INT_MAX.
    Hoardly::AddItem("coins", INT_MAX);
    EXPECT_EQ(Hoardly::GetOwnedQuantity("coins"), INT_MAX);
    EXPECT_FALSE(Hoardly::IsMaxCapacity("coins"));

    Hoardly::SetOwnedQuantity("coins", 2);
    // A negative addition lowers the quantity: 2 - 5 would be -3, and the result stops at 0.
    Hoardly::AddItem("coins", -5);
    EXPECT_EQ(Hoardly::GetOwnedQuantity("coins"), 0);
}

TEST_F(HoardlyTest, RemovingReportsWhatWasRemovedAndKeepsTheEmptyEntry) {
    Start();
    Hoardly::AddItem("coins", 10);
    Hoardly::RemoveItem("coins", -4);  // a negative quantity removes its absolute value
    Hoardly::RemoveItem("coins", 50);  // more than owned
    // The absolute value of INT_MIN does not fit in an int, so this covers the edge of the
    // negation. Nothing is left to remove by then.
    Hoardly::RemoveItem("coins", INT_MIN);

    // Starting from 10, the first call takes 4, the second is limited to the remaining 6, and the
    // third still raises an event, with 0.
    EXPECT_EQ(removed, (std::vector<Event>{{"coins", 4}, {"coins", 6}, {"coins", 0}}));
    EXPECT_FALSE(Hoardly::HasItem("coins"));
    ASSERT_EQ(Hoardly::GetEntries().size(), 1u);
    EXPECT_EQ(Hoardly::GetEntries()[0].quantity, 0);
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"coins", 0}}));
}

TEST_F(HoardlyTest, SettingTheOwnedQuantityMovesByTheDifferenceOnly) {
    Start();
    Hoardly::SetOwnedQuantity("coins", 7);
    // Repeating the same quantity gives a difference of 0 and raises no event.
    Hoardly::SetOwnedQuantity("coins", 7);
    Hoardly::SetOwnedQuantity("coins", 3);
    EXPECT_EQ(added, (std::vector<Event>{{"coins", 7}}));
    EXPECT_EQ(removed, (std::vector<Event>{{"coins", 4}}));
    EXPECT_EQ(Hoardly::GetOwnedQuantity("coins"), 3);
}

TEST_F(HoardlyTest, UnknownItemsAreIgnored) {
    Start();
    Hoardly::AddItem("gem", 1);
    Hoardly::RemoveItem("gem", 1);
    // Unlike removal from an emptied entry, which reports 0, removal without an entry raises
    // nothing.
    Hoardly::RemoveItem("hint", 1);  // known but not owned
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(Hoardly::HasItem("gem"));
    EXPECT_FALSE(Hoardly::IsMaxCapacity("gem"));
    EXPECT_TRUE(Hoardly::GetEntries().empty());
}

TEST_F(HoardlyTest, NothingHappensBeforeTheModuleIsReady) {
    sdk.WriteConfig("HoardlyConfig", Config(true));
    Hoardly::AddItem("coins", 3);
    Hoardly::Save();
    EXPECT_EQ(Hoardly::GetOwnedQuantity("coins"), 0);
    EXPECT_TRUE(Hoardly::GetEntries().empty());
    // Neither the addition nor the explicit save creates the preferences key.
    EXPECT_FALSE(sdk.prefs().HasKey("hoardly"));
}

TEST_F(HoardlyTest, WithoutAutoSaveChangesReachTheStoreAtTheGlobalSaveEvent) {
    Start(/*autoSave=*/false);
    Hoardly::AddItem("coins", 3);
    EXPECT_TRUE(Stored().empty());

    BrenmoorGames::Toolkin::GlobalEventsManager::Save.Raise();

    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"coins", 3}}));
}

TEST_F(HoardlyTest, StoredEntriesComeBackAndUnknownIdsAreDropped) {
    {
        auto store = Vaultry::FromPreferences(sdk.prefs(), "hoardly");
        // "retired" is not in the item database, so its 9 units are dropped on loading.
        store->Set("inventory", InventoryPayload{{{"hint", 2}, {"retired", 9}}});
        store->Save();
    }
    Start();
    EXPECT_EQ(Hoardly::GetOwnedQuantity("hint"), 2);
    EXPECT_EQ(Hoardly::GetEntries().size(), 1u);

    // Saving afterwards writes the filtered list, so the dropped entry disappears from the store
    // as well.
    Hoardly::Save();
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"hint", 2}}));
}

TEST_F(HoardlyTest, CorruptedStoreStartsEmptyWithTheErrorLogged) {
    // The key holds unreadable text before Start, so the failure occurs while the module loads,
    // and it still has to become ready.
    sdk.prefs().SetString("hoardly", "not an encrypted store");
    engine::PlatformLog::ScopedCapture log;
    Start();
    EXPECT_TRUE(Hoardly::GetEntries().empty());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "The inventory store cannot be read (CorruptedFile)"));

    Hoardly::AddItem("coins", 1);  // and it works from there
    EXPECT_EQ(Stored(), (std::vector<InventoryEntry>{{"coins", 1}}));
}

}  // namespace
