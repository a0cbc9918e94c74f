/*
 * Tests loading, lookup and filtering of the item database, including a type that a game adds
 * itself. Types are registered by name before the configuration is loaded, since each entry's
 * "type" text selects the class to create. Injection then makes the items available to the typed
 * lookups. The last test reads the packaged configuration instead of one written for the test.
 */
#include "sdk/inventory/ItemDatabase.h"

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "engine/core/Assets.h"
#include "sdk/inventory/Hoardly.h"
#include "sdk/inventory/InventoryEntry.h"
#include "sdk/inventory/ItemTypes.h"
#include "support/HeadlessWorld.h"

using namespace BrenmoorGames::HoardlyModule;

namespace {

// An item type with its own data and capacity rule, as games add them.
struct BoosterItem : Item {
    float duration = 0;
    // Capacity comes from the type here, so an entry of this type needs no maxQuantity of its own.
    int MaxQuantity() const override { return 3; }
    template <class V>
    void Describe(V& v) {
        // The base description must be included, or the id and title would not be read for this
        // type.
        Item::Describe(v);
        v.Field("duration", duration);
    }
};

TEST(ItemDatabaseTest, FindsAndFiltersItemsByTypeInKeyOrder) {
    ItemTypes::Register<BoosterItem>("BoosterItem");
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("HoardlyConfig", R"({"itemDatabase": {
        "zap": {"type": "BoosterItem", "id": "zap", "title": "Zap", "duration": 2.5},
        "coins": {"id": "coins", "title": "Coins"},
        "bolt": {"type": "BoosterItem", "id": "bolt", "title": "Bolt", "duration": 9}}})");
    ItemDatabase::Inject();

    EXPECT_EQ(ItemDatabase::Config(), Hoardly::Config());  // one configuration for both
    ASSERT_EQ(ItemDatabase::GetItems().size(), 3u);
    // "bolt" is written last in the configuration but comes first, because items follow their
    // keys: bolt, coins, zap.
    EXPECT_EQ(ItemDatabase::GetItems()[0]->Id(), "bolt");
    auto zap = ItemDatabase::Find<BoosterItem>("zap");
    ASSERT_NE(zap, nullptr);
    EXPECT_FLOAT_EQ(zap->duration, 2.5f);
    EXPECT_EQ(zap->MaxQuantity(), 3);
    // The item exists but has a different type, so the typed lookup gives null while the untyped
    // one below finds it.
    EXPECT_EQ(ItemDatabase::Find<BoosterItem>("coins"), nullptr);
    EXPECT_NE(ItemDatabase::Find("coins"), nullptr);
    EXPECT_EQ(ItemDatabase::Find("gem"), nullptr);

    auto boosters = ItemDatabase::Filter<BoosterItem>();
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_EQ(boosters[1]->Id(), "zap");
    // The predicate receives the derived type and can use its own fields: 9 passes the limit of 5,
    // and 2.5 does not.
    auto longOnes = ItemDatabase::Filter<BoosterItem>([](const BoosterItem& b) { return b.duration > 5; });
    ASSERT_EQ(longOnes.size(), 1u);
    EXPECT_EQ(longOnes[0]->Id(), "bolt");
    EXPECT_EQ(ItemDatabase::Filter([](const Item& i) { return i.Title() == "Coins"; }).size(), 1u);
}

TEST(ItemDatabaseTest, UnknownItemTypeIsReportedAndLeftOut) {
    sdktest::SdkTestWorld sdk;
    // The entry is skipped with a log message, and loading goes on without it.
    sdk.WriteConfig("HoardlyConfig", R"({"itemDatabase": {"x": {"type": "Nope", "id": "x"}}})");
    engine::PlatformLog::ScopedCapture log;
    ItemDatabase::Inject();
    EXPECT_TRUE(ItemDatabase::GetItems().empty());
    EXPECT_TRUE(log.Contains("unknown item type Nope"));
}

TEST(ItemDatabaseTest, TextForms) {
    EXPECT_EQ(Item::Create("hint", "Hint", 5)->ToString(), "Item id: hint\nTitle: Hint\nMaxQuantity: 5");
    EXPECT_EQ((InventoryEntry{"hint", 2}.ToString()), "item: hint; quantity: 2");
}

TEST(ItemDatabaseTest, PackagedDatabaseHasHintsSkipsAndCoins) {
    sdktest::SdkTestWorld sdk;  // for the logger; the asset is read from the packaged folder below
    engine::Resources packaged(testsupport::PackagedAssets());
    auto config = engine::LoadAsset<HoardlyConfig>(packaged, "Config/HoardlyConfig");
    ASSERT_TRUE(config);
    // These ids must remain in the packaged configuration, since code that asks for them by name
    // would otherwise get null.
    for (const char* id : {"hint", "skip", "coins"}) {
        const Item* item = config->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->Id(), id);
    }
}

}  // namespace
