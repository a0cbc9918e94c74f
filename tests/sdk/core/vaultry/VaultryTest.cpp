/*
 * Checks typed reads and writes on a store held in in-memory preferences, without a file. Get
 * returns the default both when the key is absent and when the stored type differs, but a
 * differing type also logs a warning; neither case alters the store. The last test opens a store
 * by id alone, which goes through the running world's preferences.
 */
#include "sdk/core/vaultry/Vaultry.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/vaultry/StoredText.h"
#include "sdk/core/vaultry/TestRecords.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

class VaultryTest : public testing::Test {
protected:
    // Declared before store, whose initialiser uses it, and destroyed after it.
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    std::unique_ptr<VaultryPreferences> store = Vaultry::FromPreferences(prefs, "hoardly");
};

}  // namespace

TEST_F(VaultryTest, GetOfAMissingKeyReturnsTheDefaultWithoutAddingIt) {
    EXPECT_EQ(store->Get<std::int32_t>("coins", 7), 7);
    // Without a default argument a missing string reads as empty.
    EXPECT_EQ(store->Get<std::string>("name"), "");
    EXPECT_EQ(store->Get("schedule", testrecords::Schedule{}), testrecords::Schedule{});
    EXPECT_FALSE(store->Has("coins"));
    EXPECT_TRUE(store->Values().empty());
}

TEST_F(VaultryTest, SetReplacesValueAndType) {
    store->Set("coins", 5);
    // The type is replaced along with the value: the int32 5 is gone and the key now holds an
    // int64 6.
    store->Set("coins", std::int64_t{6});
    store->Set("title", "Level 3");
    EXPECT_TRUE(store->Has("coins"));
    EXPECT_EQ(store->Get<std::int64_t>("coins"), 6);
    EXPECT_EQ(store->Values().at("title").type(), Value::Type::String);
    EXPECT_TRUE(store->Remove("coins"));
    EXPECT_FALSE(store->Has("coins"));
}

// A store edited by hand (as `wrapling store set` does) can hold any type under a key;
// reading it as another type warns and reads as the default, in every build.
TEST(VaultryEditedStoreTest, ReadingAsAnotherTypeWarnsAndReadsAsTheDefault) {
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    // Built with StoredText::Make rather than Set, so the opened store starts with types that
    // don't match the reads below.
    prefs.SetString("hoardly", StoredText::Make(ValueMap{
                                   {"coins", Value("five")},
                                   {"title", Value(3)},
                                   {"schedule", Value(std::int64_t{7})},
                                   {"reward", Value(ValueRecord{"Schedule", {}})},
                                   {"rewards", Value(ValueList{Value(1)})},
                               }));
    auto store = Vaultry::FromPreferences(prefs, "hoardly");
    engine::PlatformLog::ScopedCapture log;

    EXPECT_EQ(store->Get<std::int32_t>("coins", 4), 4);
    EXPECT_EQ(store->Get<std::string>("title", "none"), "none");
    EXPECT_EQ(store->Get("schedule", testrecords::SampleSchedule()), testrecords::SampleSchedule());
    // Both are records, but the tag Schedule is not Reward, so the default comes back.
    EXPECT_EQ(store->Get("reward", testrecords::Reward{"kept", 1}), (testrecords::Reward{"kept", 1}));
    EXPECT_TRUE(store->Get<std::vector<testrecords::Reward>>("rewards").empty());

    // The second line stops at std::, which leaves the rest of the string type's spelling out of
    // the check.
    const std::vector<std::string> expected = {
        R"("coins" in store "hoardly" holds a string, read as int)",
        R"("title" in store "hoardly" holds a int32, read as std::)",
        R"("schedule" in store "hoardly" holds a int64, read as record "Schedule")",
        R"("reward" in store "hoardly" holds a record "Schedule", read as record "Reward")",
        R"("rewards" in store "hoardly" holds a list, read as std::vector)",
    };
    for (const auto& line : expected) EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, line)) << line;
    EXPECT_EQ(store->Values().size(), 5u);  // nothing is dropped by a bad read
}

TEST_F(VaultryTest, StoresByIdLiveInTheRunningWorldsPreferences) {
    // Needed before the lookup by id, which takes no preferences argument and uses those given to
    // this world.
    engine::World world(engine::World::Services{&prefs, nullptr});
    store->Set("coins", 9);
    store->Save();
    EXPECT_EQ(Vaultry::FromPreferences("hoardly")->Get<std::int32_t>("coins"), 9);
}
