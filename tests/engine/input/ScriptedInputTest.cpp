/*
 * Checks that scripted key presses and touches arrive in an Input in their frames, and that the
 * command line form of key presses is parsed strictly. The order per frame is Feed, then
 * BeginFrame, then reading the state, because Feed only queues events. The parser takes the list
 * of keys the program reads and the last frame, and its errors quote both.
 */
#include "engine/input/ScriptedInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(ScriptedInputTest, StepsReachTheGameInTheirFrames) {
    ScriptedInput script;
    // One call scripts both edges: the key goes down in frame 2 and up in frame 3.
    script.PressKey(Key::N, 2);
    script.TouchDown(1, 0, {100, 200});
    script.TouchMove(2, 0, {110, 200});
    script.TouchUp(3, 0, {110, 200});

    Input input;
    std::vector<std::string> log;
    for (int frame = 0; frame < 5; ++frame) {
        script.Feed(input, frame);
        input.BeginFrame();
        std::string state = std::to_string(frame) + ":";
        if (input.GetKeyDown(Key::N)) state += " N down";
        if (input.GetKeyUp(Key::N)) state += " N up";
        // The phase is logged as its number, so the expected text depends on the order of the
        // TouchPhase enumerators: 0 for the press, 1 for the move, 3 for the lift.
        for (const Touch& touch : input.touches()) state += " touch " + std::to_string(int(touch.phase));
        log.push_back(state);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"0:", "1: touch 0", "2: N down touch 1", "3: N up touch 3", "4:"}));
    EXPECT_TRUE(script.finished());
}

TEST(ScriptedInputTest, FeedCatchesUpOnFramesItWasNotCalledFor) {
    ScriptedInput script;
    script.PressKey(Key::Escape, 1);
    Input input;
    // This one call hands over the press of frame 1 and the release that follows it; Input then
    // spreads them over two frames.
    script.Feed(input, 5);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));  // the release waits for its own frame
    EXPECT_TRUE(script.finished());
}

// The order matters, since the error for an unknown key lists the keys in this order.
constexpr Key kReadKeys[] = {Key::N, Key::W, Key::Space, Key::F1};
constexpr int kLastFrame = 1000;

TEST(ScriptedInputTest, ParsePressesReadsTheCommandLineForm) {
    using Press = ScriptedInput::KeyPress;
    EXPECT_EQ(ScriptedInput::ParsePresses("N@30,W@90", kReadKeys, kLastFrame),
              (std::vector<Press>{{Key::N, 30}, {Key::W, 90}}));
    EXPECT_EQ(ScriptedInput::ParsePresses("Space@0,F1@1000", kReadKeys, kLastFrame),
              (std::vector<Press>{{Key::Space, 0}, {Key::F1, 1000}}));
    EXPECT_TRUE(ScriptedInput::ParsePresses("", kReadKeys, kLastFrame).empty());
}

TEST(ScriptedInputTest, ParsePressesNamesTheBadEntryAndWhatIsAllowed) {
    // Frame numbers too large for an int are still reported as past the last frame, with the
    // digits as typed. An empty entry between two commas is an error, and spaces around a key are
    // not trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"N", "\"N\": expected KEY@FRAME"},
        {"N@", "\"N@\": the frame must be a whole number from 0 to 1000"},
        {"N@-1", "\"N@-1\": the frame must be a whole number from 0 to 1000"},
        {"N@3x", "\"N@3x\": the frame must be a whole number from 0 to 1000"},
        {"N@1001", "frame 1001 is past the last frame, 1000"},
        {"N@2147483647", "frame 2147483647 is past the last frame, 1000"},
        {"N@99999999999", "frame 99999999999 is past the last frame, 1000"},
        {"Foo@3", "unknown key \"Foo\"; the keys are N, W, Space, F1"},
        {"X@3", "unknown key \"X\""},       // a real key the program does not read
        {"n@3", "unknown key \"n\""},       // spelled as the list says
        {"@3", "unknown key \"\""},
        {"N@1,,W@2", "bad key press \"\""},
        {"N@1, W@2", "unknown key \" W\""},
    };
    for (const auto& [text, message] : cases) {
        try {
            ScriptedInput::ParsePresses(text, kReadKeys, kLastFrame);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << text;
            // Keeps each error to a single line.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
