/*
 * Checks how the words after the send command become an event: the first is its name, and each
 * later one is split into a key and a value whose type is read from its text. An accepted list is
 * compared whole, order included, while a refused one must throw std::invalid_argument with the
 * exact message.
 */
#include "tools/events/SendArguments.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using BrenmoorGames::TallioModule::AnalyticsValue;
using tools::SendArguments;

TEST(SendArgumentsTest, ValuesAreTypedAsTheyRead) {
    // The value starts after the first equals sign, so eq=a=b yields a=b. 99999999999999999999 is
    // above the int64 maximum of about 9.22e18, so it is expected as a double.
    const auto parsed = SendArguments::Parse(
        {"LevelEvent", "level=7", "negative=-3", "ratio=0.5", "big=99999999999999999999", "word=Start", "empty=",
         "spaced=a b", "nan=nan", "eq=a=b"});
    EXPECT_EQ(parsed.name, "LevelEvent");
    // In the order given on the command line.
    const BrenmoorGames::TallioModule::AnalyticsParameters expected = {
        {"level", std::int64_t{7}},  {"negative", std::int64_t{-3}},
        {"ratio", 0.5},              {"big", 99999999999999999999.0},
        {"word", std::string("Start")}, {"empty", std::string()},
        {"spaced", std::string("a b")}, {"nan", std::string("nan")},  // not finite: kept as text
        {"eq", std::string("a=b")}};
    EXPECT_EQ(parsed.parameters, expected);
}

TEST(SendArgumentsTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const auto& [args, message] : std::vector<Case>{
             {{}, "send needs an event name: events send NAME [KEY=VALUE...]"},
             {{""}, "the event name is empty"},
             {{"e", "plain"}, "\"plain\" is not KEY=VALUE"},
             {{"e", "=1"}, "\"=1\" is not KEY=VALUE"},
             {{"e", "a=1", "a=2"}, "the parameter a is given twice"},
         }) {
        try {
            SendArguments::Parse(args);
            // Reached only when Parse returns without throwing.
            ADD_FAILURE() << message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

}  // namespace
