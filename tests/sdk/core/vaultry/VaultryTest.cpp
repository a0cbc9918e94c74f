#include "sdk/core/vaultry/Vaultry.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/vaultry/TestRecords.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

class VaultryTest : public testing::Test {
protected:
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    std::unique_ptr<VaultryPreferences> store = Vaultry::FromPreferences(prefs, "hoardly");
};

}  // namespace

TEST_F(VaultryTest, GetOfAMissingKeyReturnsTheDefaultWithoutAddingIt) {
    EXPECT_EQ(store->Get<std::int32_t>("coins", 7), 7);
    EXPECT_EQ(store->Get<std::string>("name"), "");
    EXPECT_EQ(store->Get("schedule", testrecords::Schedule{}), testrecords::Schedule{});
    EXPECT_FALSE(store->Has("coins"));
    EXPECT_TRUE(store->Values().empty());
}

TEST_F(VaultryTest, SetReplacesValueAndType) {
    store->Set("coins", 5);
    store->Set("coins", std::int64_t{6});
    store->Set("title", "Level 3");
    EXPECT_TRUE(store->Has("coins"));
    EXPECT_EQ(store->Get<std::int64_t>("coins"), 6);
    EXPECT_EQ(store->Values().at("title").type(), Value::Type::String);
    EXPECT_TRUE(store->Remove("coins"));
    EXPECT_FALSE(store->Has("coins"));
}

TEST_F(VaultryTest, ReadingAsAnotherTypeIsReportedAndReadsAsTheDefault) {
    store->Set("coins", 5);
#ifdef NDEBUG
    engine::PlatformLog::ScopedCapture log;
    EXPECT_EQ(store->Get<std::string>("coins", "none"), "none");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "\"coins\" in store \"hoardly\" holds a int32"));
#else
    EXPECT_DEATH(store->Get<std::string>("coins", "none"), "read as another type");
#endif
}

TEST_F(VaultryTest, StoresByIdLiveInTheRunningWorldsPreferences) {
    engine::World world(engine::World::Services{&prefs, nullptr});
    store->Set("coins", 9);
    store->Save();
    EXPECT_EQ(Vaultry::FromPreferences("hoardly")->Get<std::int32_t>("coins"), 9);
}
