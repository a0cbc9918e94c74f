/*
 * Checks how a typed bound field moves values between a config member and the Value type: the
 * field type it reports, what Extract yields, and what Assign takes or refuses. Bind wraps a local
 * variable by reference, so each assignment is read back from that variable, and a refused value
 * must leave it as it was.
 */
#include "sdk/remoteconfig/BoundField.h"

#include <gtest/gtest.h>

#include "sdk/remoteconfig/NimbraTestAssets.h"

using namespace BrenmoorGames::NimbraModule;
using BrenmoorGames::VaultryModule::Value;
using nimbratest::Placement;
using nimbratest::PromoSlot;

namespace {
template <class T>
TypedBoundField<T> Bind(T& field, RemoteSettingParser parser = RemoteSettingParser::None) {
    return TypedBoundField<T>("Asset", "field", RemoteSetting{"Key", parser}, field);
}
}  // namespace

TEST(BoundFieldTest, ScalarFieldsTakeOnlyTheirOwnType) {
    int count = 5;
    auto bound = Bind(count);
    EXPECT_EQ(bound.type(), RemoteFieldType::Int32);
    EXPECT_EQ(bound.Extract(), Value(5));
    // Even a 64-bit 6, which would fit, is refused: a scalar field does not widen, narrow or
    // parse.
    for (const Value& wrong : {Value(std::int64_t{6}), Value(6.0), Value("6"), Value()})
        EXPECT_THROW(bound.Assign(wrong), FieldTypeMismatch);
    EXPECT_EQ(count, 5);
    bound.Assign(Value(6));
    EXPECT_EQ(count, 6);
}

TEST(BoundFieldTest, EnumerationsTravelAsInt32AndTakeEitherIntegerWidth) {
    Placement placement = Placement::Bottom;
    auto bound = Bind(placement);
    EXPECT_EQ(bound.type(), RemoteFieldType::Enumeration);
    EXPECT_EQ(bound.Extract(), Value(1));
    bound.Assign(Value(std::int64_t{2}));
    EXPECT_EQ(placement, Placement::Centered);
    bound.Assign(Value(0));
    EXPECT_EQ(placement, Placement::Top);
    // Width alone is no obstacle for an enumeration, as the 64-bit 2 above shows; 1 << 40 is
    // refused because it does not fit 32 bits.
    EXPECT_THROW(bound.Assign(Value(std::int64_t{1} << 40)), FieldTypeMismatch);
    EXPECT_THROW(bound.Assign(Value("Top")), FieldTypeMismatch);
    EXPECT_EQ(placement, Placement::Top);
}

TEST(BoundFieldTest, JsonFieldsRoundTripAndRefuseTextThatDoesNotRead) {
    PromoSlot slot{"home", 3};
    auto bound = Bind(slot, RemoteSettingParser::Json);
    EXPECT_EQ(bound.type(), RemoteFieldType::Other);
    EXPECT_EQ(bound.Extract(), Value(R"({"id":"home","weight":3})"));
    bound.Assign(Value(R"({"weight":9})"));  // absent members keep their value
    EXPECT_EQ(slot, (PromoSlot{"home", 9}));
    // Broken JSON, a member of the wrong type and an array in place of an object all count as
    // parse errors, not type mismatches.
    for (const char* bad : {"{", R"({"weight":"heavy"})", "[1]"}) {
        EXPECT_THROW(bound.Assign(Value(bad)), FieldParseError) << bad;
        EXPECT_EQ(slot, (PromoSlot{"home", 9}));
    }
    EXPECT_THROW(bound.Assign(Value(4)), FieldTypeMismatch);
    // Empty text and a null value are accepted without effect, unlike the number 4.
    bound.Assign(Value(""));
    bound.Assign(Value());
    EXPECT_EQ(slot, (PromoSlot{"home", 9}));
}

TEST(BoundFieldTest, AListWithoutTheJsonParserCannotBeBound) {
    std::vector<int> list;
    // The exception comes from building the bound field with the default parser None, before any
    // value is assigned.
    EXPECT_THROW(Bind(list), std::logic_error);
}
