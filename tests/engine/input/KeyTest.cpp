/*
 * Checks that key names and keys convert both ways, ignoring case but nothing else.
 */
#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // Changes ASCII letters only, so the result does not depend on the locale.
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return upper;
}

TEST(KeyTest, EveryKeyNameLeadsBackToItsKeyInAnyCase) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        std::string name(KeyName(key));
        EXPECT_EQ(KeyFromName(name), key) << name;
        EXPECT_EQ(KeyFromName(Upper(name)), key) << name;
    }
}

TEST(KeyTest, KeyFromNameReadsWhatTestersType) {
    // Digit keys go by the bare digit, and the enumerator's spelling "Digit0" is refused. The
    // whole text has to match: a leading space or a doubled letter gives no key.
    const std::pair<const char*, std::optional<Key>> cases[] = {
        {"N", Key::N},        {"n", Key::N},          {"space", Key::Space}, {"ESCAPE", Key::Escape},
        {"Return", Key::Return}, {"left", Key::Left}, {"f1", Key::F1},       {"F12", Key::F12},
        {"0", Key::Digit0},   {"9", Key::Digit9},     {"", std::nullopt},    {"F13", std::nullopt},
        {"NN", std::nullopt}, {" N", std::nullopt},   {"Digit0", std::nullopt},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << name;
}

}  // namespace
}  // namespace engine
