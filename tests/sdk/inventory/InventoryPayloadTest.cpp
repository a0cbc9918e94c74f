/*
 * Guards the stored form of the inventory, which has to stay readable from one build to the next.
 * One test converts a payload to a generic value and compares its type names and fields; the other
 * builds an older record by hand, stores it as text and reads it back through the typed interface.
 */
#include "sdk/inventory/InventoryPayload.h"

#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/vaultry/StoredText.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

using namespace BrenmoorGames::HoardlyModule;
using namespace BrenmoorGames::VaultryModule;

namespace {

// The tag is a parameter so that the same entry can be built under the current type name or the
// older qualified one.
ValueRecord Entry(std::string_view tag, std::string id, int quantity) {
    return ValueRecord{std::string(tag), {{"itemId", Value(std::move(id))}, {"quantity", Value(quantity)}}};
}

}  // namespace

TEST(InventoryPayloadTest, IsStoredUnderItsStableNames) {
    const Value value = ToValue(InventoryPayload{{{"hint", 2}}});
    const ValueRecord& payload = *value.get<ValueRecord>();
    EXPECT_EQ(payload.typeName, "InventoryPayload");
    EXPECT_EQ(*payload.Find("items"), Value(ValueList{Value(Entry("InventoryEntry", "hint", 2))}));
}

// Earlier builds tagged the records with the compiler's spelling of the types.
TEST(InventoryPayloadTest, StoreSavedByEarlierBuildsStillReads) {
    const ValueRecord saved{"BrenmoorGames::HoardlyModule::InventoryPayload",
                            {{"items", Value(ValueList{Value(Entry("BrenmoorGames::HoardlyModule::InventoryEntry", "hint", 2)),
                                                       Value(Entry("BrenmoorGames::HoardlyModule::InventoryEntry", "coins", 40))})}}};
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    // The text is placed in the preferences directly, because saving a typed payload would write
    // the current names and bypass the older ones.
    prefs.SetString("hoardly", StoredText::Make(ValueMap{{"inventory", Value(saved)}}));

    auto store = Vaultry::FromPreferences(prefs, "hoardly");
    EXPECT_EQ(store->Get<InventoryPayload>("inventory").items,
              (std::vector<InventoryEntry>{{"hint", 2}, {"coins", 40}}));
}
