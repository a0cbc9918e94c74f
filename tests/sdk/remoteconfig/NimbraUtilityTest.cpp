/*
 * Checks through small tables how a field's cache id is chosen and how a Value of each listed kind
 * turns into text.
 */
#include "sdk/remoteconfig/NimbraUtility.h"

#include <gtest/gtest.h>

#include "sdk/core/vaultry/Value.h"

using BrenmoorGames::NimbraModule::NimbraUtility;
using BrenmoorGames::VaultryModule::Value;
using BrenmoorGames::VaultryModule::ValueList;
using BrenmoorGames::VaultryModule::ValueMap;

// A key counts as blank when it is empty or all whitespace; the id then joins the two names,
// giving RemoteData_levelOrder. Padding around a real key is kept.
TEST(NimbraUtilityTest, TheCacheIdIsTheKeyUnlessItIsBlank) {
    struct Case {
        const char* key;
        const char* id;
    } cases[] = {{"LevelOrderId", "LevelOrderId"}, {" Padded ", " Padded "}, {"", "RemoteData_levelOrder"},
                 {" \t", "RemoteData_levelOrder"}};
    for (const auto& c : cases) EXPECT_EQ(NimbraUtility::GetCacheId(c.key, "RemoteData", "levelOrder"), c.id) << c.key;
}

// True is capitalised on its own, while false inside a map prints as lowercase JSON.
TEST(NimbraUtilityTest, ValuesPrintAsThePanelAndToolsShowThem) {
    struct Case {
        Value value;
        const char* text;
    } cases[] = {{Value(), "null"},
                 {Value(true), "True"},
                 {Value(std::int64_t{1} << 40), "1099511627776"},
                 {Value(0.25f), "0.25"},
                 {Value("[1,2]"), "[1,2]"},
                 {Value(ValueList{Value(1), Value("a")}), R"([1,"a"])"},
                 {Value(ValueMap{{"k", Value(false)}}), R"({"k":false})"}};
    for (const auto& c : cases) EXPECT_EQ(NimbraUtility::Describe(c.value), c.text);
}
