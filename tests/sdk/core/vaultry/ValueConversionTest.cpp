/*
 * Converts records to Value trees with ToValue and back with FromValue, and pins down what the
 * reader accepts. A record matches by the tag in kRecordName, present or former, then by field
 * names, so C++ type names and namespaces can change. FromValue returns false on a mismatch, and
 * several tests also check that the target keeps its old contents.
 */
#include "sdk/core/vaultry/ValueConversion.h"

#include <gtest/gtest.h>

#include "sdk/core/vaultry/TestRecords.h"

using namespace BrenmoorGames::VaultryModule;
using testrecords::Reward;
using testrecords::Schedule;

namespace {

// The same record after its type was renamed and moved: the stable name still matches.
namespace moved {
struct Prize {
    static constexpr RecordName kRecordName{"Reward"};
    std::string item;
    std::int32_t amount = 0;
    template <class V>
    void Describe(V& v) {
        v.Field("item", item);
        v.Field("amount", amount);
    }
};
}  // namespace moved

// A record whose earlier builds wrote another tag.
struct Renamed {
    // The first name is written; the second is just accepted when reading.
    static constexpr RecordName kRecordName{"Reward", "testrecords::Reward"};
    std::string item;
    template <class V>
    void Describe(V& v) {
        v.Field("item", item);
    }
};

struct Unnamed {
    int count = 0;
    template <class V>
    void Describe(V& v) {
        v.Field("count", count);
    }
};
// A field list alone does not make a stored record: its tag must be chosen, not derived.
static_assert(!StorableValue<Unnamed>);
static_assert(!StorableValue<std::vector<Unnamed>>);
static_assert(StorableValue<moved::Prize>);

}  // namespace

TEST(ValueConversionTest, RecordFollowsItsFieldList) {
    const Value value = ToValue(testrecords::SampleSchedule());
    const ValueRecord* record = value.get<ValueRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->typeName, "Schedule");
    std::vector<std::string> names;
    for (const auto& field : record->fields) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "fireAt", "channel", "rewards", "weights", "revenueMicros"}));
    EXPECT_EQ(record->Find("fireAt")->type(), Value::Type::DateTimeValue);
    // Enums are stored as Int32, even though Channel's underlying type is uint8_t.
    EXPECT_EQ(record->Find("channel")->type(), Value::Type::Int32);
    EXPECT_EQ(record->Find("rewards")->get<ValueList>()->front().get<ValueRecord>()->typeName, "Reward");

    Schedule back;
    ASSERT_TRUE(FromValue(value, back));
    EXPECT_EQ(back, testrecords::SampleSchedule());
}

TEST(ValueConversionTest, RecordIsFoundByItsStableNameAfterItsTypeMoved) {
    moved::Prize prize;
    ASSERT_TRUE(FromValue(ToValue(Reward{"hint", 3}), prize));
    EXPECT_EQ(prize.item, "hint");
    EXPECT_EQ(prize.amount, 3);
}

TEST(ValueConversionTest, FormerNameIsReadButTheStableNameIsWritten) {
    Renamed renamed;
    ASSERT_TRUE(FromValue(Value(ValueRecord{"testrecords::Reward", {{"item", Value("skip")}}}), renamed));
    EXPECT_EQ(renamed.item, "skip");
    // Prize is neither the present nor the former tag, so the matching item field doesn't help.
    EXPECT_FALSE(FromValue(Value(ValueRecord{"Prize", {{"item", Value("skip")}}}), renamed));
    EXPECT_EQ(ToValue(renamed).get<ValueRecord>()->typeName, "Reward");
}

TEST(ValueConversionTest, RecordWithoutANewerFieldKeepsThatFieldsDefault) {
    ValueRecord older{"Reward", {{"item", Value("hint")}}};
    // 42 is not in the stored record, so seeing it afterwards shows that FromValue leaves a field
    // alone when the record lacks it.
    Reward reward{"", 42};
    ASSERT_TRUE(FromValue(Value(older), reward));
    EXPECT_EQ(reward, (Reward{"hint", 42}));
}

TEST(ValueConversionTest, ReadingChecksTheStoredType) {
    std::string text = "unchanged";
    EXPECT_FALSE(FromValue(Value(5), text));
    EXPECT_EQ(text, "unchanged");

    std::int32_t narrow = 0;
    // A stored Int64 is refused for int32_t even though 5 would fit. An int16_t does read from
    // Int32, with a range check: 70000 exceeds 32767 and fails, -300 passes.
    EXPECT_FALSE(FromValue(Value(std::int64_t{5}), narrow));
    std::int16_t small = 0;
    EXPECT_FALSE(FromValue(Value(70000), small));
    EXPECT_TRUE(FromValue(Value(-300), small));
    EXPECT_EQ(small, -300);
    float single = 0;
    EXPECT_FALSE(FromValue(Value(1.5), single));

    Reward reward{"kept", 1};
    EXPECT_FALSE(FromValue(Value(ValueRecord{"Schedule", {}}), reward));
    // The tag matches but amount holds text, so the read fails as a whole and reward stays as it
    // was.
    EXPECT_FALSE(FromValue(Value(ValueRecord{"Reward", {{"amount", Value("three")}}}), reward));
    EXPECT_EQ(reward, (Reward{"kept", 1}));

    std::vector<Reward> rewards;
    EXPECT_FALSE(FromValue(Value(ValueList{ToValue(Reward{"a", 1}), Value(2)}), rewards));
    // The first element converts and the second doesn't; no partial list is left behind.
    EXPECT_TRUE(rewards.empty());
}
