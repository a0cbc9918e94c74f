#include "sdk/core/vaultry/Base64.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

using BrenmoorGames::VaultryModule::Base64;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(Base64Test, EncodesReferenceVectors) {
    // RFC 4648, section 10.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAndLength) {
    std::mt19937 random(3);
    for (std::size_t n = 0; n < 70; ++n) {
        std::vector<std::uint8_t> bytes(n);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << n;
    }
}

TEST(Base64Test, RejectsAnythingButTheCanonicalForm) {
    const std::string_view cases[] = {
        "Zg=",       // length not a multiple of 4
        "Zg",        // padding missing
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zg==",  // padding before the end
        "Zm9v\n",    // whitespace
        "Zm-v",      // URL-safe alphabet
        "Zh==",      // unused bits set: would decode like "Zg=="
        "Zm9=",      // unused bits set: would decode like "Zm8="
    };
    for (std::string_view text : cases) {
        EXPECT_THROW(Base64::Decode(text), std::runtime_error) << text;
    }
}
