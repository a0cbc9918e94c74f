/*
 * Puts VaultryUtils through round trips and through damaged input: what Encode or Serialize writes
 * must come back equal and with its type, and altered or malformed bytes must make Decode throw
 * std::runtime_error. EveryKind supplies one map that serves both the round trip and the sweep
 * over truncations and changed bytes. WithDigest appends a SHA-256 digest to a handmade body, so
 * that the body gets past the digest check and the parser behind it has to reject it. Nested
 * builds lists of a chosen depth to test both sides of kMaxDepth.
 */
#include "sdk/core/vaultry/VaultryUtils.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "sdk/core/vaultry/TestRecords.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

// The values are picked to expose loss: 9'000'000'000 does not fit in 32 bits, 0.1 + 0.2 differs
// from 0.3 only in its last bits, and the time has nanosecond digits. The string needs its
// explicit length of 28, because a plain C string would end at the embedded zero byte.
ValueMap EveryKind() {
    using namespace std::chrono;
    return ValueMap{
        {"null", Value()},
        {"flag", Value(true)},
        {"coins", Value(std::int32_t{-5})},
        {"revenueMicros", Value(std::int64_t{9'000'000'000})},
        {"ratio", Value(1.5f)},
        {"cpm", Value(0.1 + 0.2)},
        {"lowest", Value(std::numeric_limits<double>::lowest())},
        {"name", Value(std::string("Wrapling \xE2\x9C\x93 with a \0 inside", 28))},
        {"firstSession", Value(system_clock::time_point(nanoseconds(1'710'406'800'123'456'789)))},
        {"levels", Value(ValueList{Value(1), Value("two"), Value(ValueList{})})},
        {"caps", Value(ValueMap{{"interstitial", Value(3)}, {"", Value(false)}})},
        {"schedule", ToValue(testrecords::SampleSchedule())},
    };
}

// A body with a valid digest, for testing the decoder behind the digest check.
std::vector<std::uint8_t> WithDigest(std::vector<std::uint8_t> body) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    // Hashes the body, version byte included, before anything is appended, so the digest does not
    // cover itself.
    EVP_Digest(body.data(), body.size(), digest.data(), &size, EVP_sha256(), nullptr);
    body.insert(body.end(), digest.begin(), digest.end());
    return body;
}

// Depth counts the lists around the number: Nested(0) is 7 and Nested(2) is [[7]].
Value Nested(int depth) {
    Value value(7);
    for (int i = 0; i < depth; ++i) value = Value(ValueList{value});
    return value;
}

}  // namespace

TEST(VaultryUtilsTest, EveryKindOfValueComesBackWithItsType) {
    const Value original(EveryKind());
    const Value decoded = VaultryUtils::Decode(VaultryUtils::Encode(original));
    EXPECT_EQ(decoded, original);
    // Types are checked separately so that the test does not rely on == telling a float from a
    // double of the same value.
    const ValueMap& map = *decoded.get<ValueMap>();
    EXPECT_EQ(map.at("ratio").type(), Value::Type::Float);
    EXPECT_EQ(map.at("cpm").type(), Value::Type::Double);
    EXPECT_EQ(map.at("firstSession").type(), Value::Type::DateTimeValue);
    EXPECT_EQ(map.at("revenueMicros").type(), Value::Type::Int64);
    EXPECT_EQ(map.at("name").get<std::string>()->size(), 28u);

    const auto schedule = VaultryUtils::Deserialize<testrecords::Schedule>(
        VaultryUtils::Serialize(testrecords::SampleSchedule()));
    EXPECT_EQ(schedule, testrecords::SampleSchedule());
}

TEST(VaultryUtilsTest, NotANumberStaysNotANumber) {
    const auto bytes = VaultryUtils::Serialize(std::numeric_limits<double>::quiet_NaN());
    // NaN compares unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(VaultryUtils::Deserialize<double>(bytes)));
}

TEST(VaultryUtilsTest, EveryTruncationAndEveryChangedByteIsRejected) {
    const auto bytes = VaultryUtils::Encode(Value(EveryKind()));
    // Starts with an empty span and stops one byte short of the full encoding, which is the only
    // length that may decode.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(VaultryUtils::Decode(std::span(bytes).first(length)), std::runtime_error) << length;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A fresh copy for each index keeps the damage to one flipped bit; the sweep runs over the
        // digest bytes as well as the body.
        auto changed = bytes;
        changed[i] ^= 0x01;
        EXPECT_THROW(VaultryUtils::Decode(changed), std::runtime_error) << i;
    }
}

TEST(VaultryUtilsTest, MalformedBodiesBehindAValidDigestAreRejected) {
    constexpr std::uint8_t kVersion = 1;
    constexpr auto tag = [](Value::Type t) { return static_cast<std::uint8_t>(t); };
    // A body is a version byte, a tag and a payload, with counts and lengths in four bytes, lowest
    // first: 2, 0, 0, 0 is two map entries, and 0xff, 0xff, 0xff, 0x7f claims 2,147,483,647
    // characters where one follows. Only the exception type is checked, so a new row should be
    // wrong in just one way; otherwise it can pass for another reason.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"unknown version", {2, tag(Value::Type::Null)}},
        {"unknown tag", {kVersion, 0x7f}},
        {"boolean other than 0 or 1", {kVersion, tag(Value::Type::Bool), 2}},
        {"truncated int64", {kVersion, tag(Value::Type::Int64), 1, 2, 3}},
        {"string longer than the data", {kVersion, tag(Value::Type::String), 0xff, 0xff, 0xff, 0x7f, 'a'}},
        {"list count beyond the data", {kVersion, tag(Value::Type::List), 0xff, 0xff, 0xff, 0xff}},
        {"map count beyond the data", {kVersion, tag(Value::Type::Map), 0x00, 0x00, 0x00, 0x10, 0, 0, 0, 0, 0}},
        {"duplicate map key",
         {kVersion, tag(Value::Type::Map), 2, 0, 0, 0, 1, 0, 0, 0, 'k', 0, 1, 0, 0, 0, 'k', 0}},
        {"trailing bytes", {kVersion, tag(Value::Type::Null), 0}},
    };
    for (const auto& [name, body] : cases) {
        EXPECT_THROW(VaultryUtils::Decode(WithDigest(body)), std::runtime_error) << name;
    }

    // Nesting past the limit, written by hand since Encode refuses it.
    std::vector<std::uint8_t> deep{kVersion};
    // The loop runs kMaxDepth + 1 times, each pass opening a list of one element, and the Null
    // closes the innermost. Depth is thus the only thing wrong with this body.
    for (int i = 0; i <= VaultryUtils::kMaxDepth; ++i) deep.insert(deep.end(), {tag(Value::Type::List), 1, 0, 0, 0});
    deep.push_back(tag(Value::Type::Null));
    EXPECT_THROW(VaultryUtils::Decode(WithDigest(deep)), std::runtime_error);
}

TEST(VaultryUtilsTest, EncodesOnlyWhatItCanDecode) {
    const Value deepest = Nested(VaultryUtils::kMaxDepth);
    EXPECT_EQ(VaultryUtils::Decode(VaultryUtils::Encode(deepest)), deepest);
    EXPECT_THROW(VaultryUtils::Encode(Nested(VaultryUtils::kMaxDepth + 1)), std::runtime_error);
}

TEST(VaultryUtilsTest, DeserializingAsAnotherTypeFails) {
    const auto bytes = VaultryUtils::Serialize(std::int32_t{5});
    // The stored type must match exactly: even an Int32 of 5, which would fit in an int64, is
    // refused rather than widened.
    EXPECT_THROW(VaultryUtils::Deserialize<std::string>(bytes), std::runtime_error);
    EXPECT_THROW(VaultryUtils::Deserialize<std::int64_t>(bytes), std::runtime_error);
    EXPECT_EQ(VaultryUtils::Deserialize<std::int32_t>(bytes), 5);
}
