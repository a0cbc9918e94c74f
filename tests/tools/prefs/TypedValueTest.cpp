/*
 * Checks how a command-line argument of the form type:value becomes a typed preference value, or
 * an error text when it can't. Table-driven tests cover the accepted and refused forms, including
 * both ends of the 32-bit integer range. The last test calls the number parser directly, with
 * wider types that the argument syntax doesn't offer.
 */
#include "tools/prefs/TypedValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace tools {
namespace {

using engine::PlayerPrefs;
using ::testing::HasSubstr;

TEST(TypedValueTest, GoodValuesKeepTheirTypeAndExactValue) {
    // Only the first colon splits the argument, so "str:int:5" is the text "int:5". An empty text
    // is a value too, unlike an empty number.
    const std::pair<const char*, PlayerPrefs::Value> cases[] = {
        {"int:5", 5},
        {"int:-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"int:2147483647", std::numeric_limits<std::int32_t>::max()},
        {"int:007", 7},
        {"float:1.5", 1.5f},
        {"float:-0.1", -0.1f},
        {"float:3e38", 3e38f},
        {"float:2", 2.0f},
        {"str:ON", std::string("ON")},
        {"str:", std::string()},
        {"str:a:b c\t", std::string("a:b c\t")},
        {"str:int:5", std::string("int:5")},
    };
    for (const auto& [argument, expected] : cases) {
        TypedValue typed = ParseTypedValue(argument);
        ASSERT_TRUE(typed.value) << argument << ": " << typed.error;
        // Comparing the variant index pins the type: "float:2" has to hold a float, not the
        // integer 2.
        EXPECT_EQ(typed.value->index(), expected.index()) << argument;
        // Floats are compared by their bits, which is stricter than ==, since == takes 0.0 and
        // -0.0 as equal.
        if (const auto* f = std::get_if<float>(&expected))
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*typed.value)), std::bit_cast<std::uint32_t>(*f))
                << argument;
        else
            EXPECT_EQ(*typed.value, expected) << argument;
        EXPECT_TRUE(typed.error.empty()) << argument;
    }
}

TEST(TypedValueTest, BadValuesGiveAOneLineReason) {
    // Each reason is only a part of the message. Both limits are passed by one: 2147483648 and
    // -2147483649. 1e39 is well formed but above the largest float, about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"5", "expected int:N, float:N or str:TEXT"},
        {"bool:true", "expected int:N"},
        {"Int:5", "expected int:N"},
        {"string:x", "expected int:N"},
        {"int:", "not a 32-bit integer"},
        {"int:2147483648", "not a 32-bit integer"},
        {"int:-2147483649", "not a 32-bit integer"},
        {"int:1.5", "not a 32-bit integer"},
        {"int: 5", "not a 32-bit integer"},
        {"int:+5", "not a 32-bit integer"},
        {"int:5x", "not a 32-bit integer"},
        {"float:", "not a finite float"},
        {"float:abc", "not a finite float"},
        {"float:1.5.2", "not a finite float"},
        {"float:inf", "not a finite float"},
        {"float:nan", "not a finite float"},
        {"float:1e39", "not a finite float"},
        {"float:0x1p3", "not a finite float"},
    };
    for (const auto& [argument, reason] : cases) {
        TypedValue typed = ParseTypedValue(argument);
        EXPECT_FALSE(typed.value) << argument;
        EXPECT_THAT(typed.error, HasSubstr(reason)) << argument;
        // The message quotes the whole argument, prefix included, so the user can see which one
        // was refused.
        EXPECT_THAT(typed.error, HasSubstr(std::string("\"") + argument + "\""));
        EXPECT_EQ(typed.error.find('\n'), std::string::npos) << argument;
    }
}

TEST(TypedValueTest, WiderNumbersForOtherToolsHaveTheirOwnRange) {
    EXPECT_EQ(ParseNumber<std::int64_t>("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseNumber<std::int64_t>("9223372036854775808"), std::nullopt);
    // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits; the range check has to
    // refuse it instead.
    EXPECT_EQ(ParseNumber<std::int32_t>("4294967296"), std::nullopt);
    // 1e300 fits a double but not a float, so the same text gives a value here and nullopt on the
    // next line.
    EXPECT_EQ(ParseNumber<double>("1e300"), 1e300);
    EXPECT_EQ(ParseNumber<float>("1e300"), std::nullopt);
    EXPECT_EQ(ParseNumber<double>("inf"), std::nullopt);
}

}  // namespace
}  // namespace tools
