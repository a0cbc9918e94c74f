#include "sdk/core/vaultry/ValueConversion.h"

#include <gtest/gtest.h>

#include "sdk/core/vaultry/TestRecords.h"

using namespace BrenmoorGames::VaultryModule;
using testrecords::Reward;
using testrecords::Schedule;

TEST(ValueConversionTest, RecordFollowsItsFieldList) {
    const Value value = ToValue(testrecords::SampleSchedule());
    const ValueRecord* record = value.get<ValueRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->typeName, "testrecords::Schedule");
    std::vector<std::string> names;
    for (const auto& field : record->fields) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "fireAt", "channel", "rewards", "weights", "revenueMicros"}));
    EXPECT_EQ(record->Find("fireAt")->type(), Value::Type::DateTimeValue);
    EXPECT_EQ(record->Find("channel")->type(), Value::Type::Int32);
    EXPECT_EQ(record->Find("rewards")->get<ValueList>()->front().get<ValueRecord>()->typeName, "testrecords::Reward");

    Schedule back;
    ASSERT_TRUE(FromValue(value, back));
    EXPECT_EQ(back, testrecords::SampleSchedule());
}

TEST(ValueConversionTest, RecordWithoutANewerFieldKeepsThatFieldsDefault) {
    ValueRecord older{"testrecords::Reward", {{"item", Value("hint")}}};
    Reward reward{"", 42};
    ASSERT_TRUE(FromValue(Value(older), reward));
    EXPECT_EQ(reward, (Reward{"hint", 42}));
}

TEST(ValueConversionTest, ReadingChecksTheStoredType) {
    std::string text = "unchanged";
    EXPECT_FALSE(FromValue(Value(5), text));
    EXPECT_EQ(text, "unchanged");

    std::int32_t narrow = 0;
    EXPECT_FALSE(FromValue(Value(std::int64_t{5}), narrow));
    std::int16_t small = 0;
    EXPECT_FALSE(FromValue(Value(70000), small));
    EXPECT_TRUE(FromValue(Value(-300), small));
    EXPECT_EQ(small, -300);
    float single = 0;
    EXPECT_FALSE(FromValue(Value(1.5), single));

    Reward reward{"kept", 1};
    EXPECT_FALSE(FromValue(Value(ValueRecord{"testrecords::Schedule", {}}), reward));
    EXPECT_FALSE(FromValue(Value(ValueRecord{"testrecords::Reward", {{"amount", Value("three")}}}), reward));
    EXPECT_EQ(reward, (Reward{"kept", 1}));

    std::vector<Reward> rewards;
    EXPECT_FALSE(FromValue(Value(ValueList{ToValue(Reward{"a", 1}), Value(2)}), rewards));
    EXPECT_TRUE(rewards.empty());
}
