/*
 * Drives Input by hand: events are queued, BeginFrame turns them into the state of one frame, and
 * the getters then read that state. A key or finger shows at most one edge per frame, so when
 * several changes are queued together the later ones wait for later frames. Each test builds its
 * own Input, so no held key or finger carries over from one test to the next.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// "D" down edge, "U" up edge, "H" held, "-" nothing: one letter group per frame.
std::string KeyState(const Input& input, Key key) {
    // The letters are added in a fixed order, so the frame of a new press reads "DH" and a release
    // reads "U" without "H".
    std::string state;
    if (input.GetKeyDown(key)) state += 'D';
    if (input.GetKeyUp(key)) state += 'U';
    if (input.GetKey(key)) state += 'H';
    return state.empty() ? "-" : state;
}

TEST(InputTest, KeyEdgesLastOneFrameAndHoldingLastsUntilRelease) {
    Input input;
    std::vector<std::string> frames;
    input.QueueKeyDown(Key::N);
    input.BeginFrame();
    frames.push_back(KeyState(input, Key::N));
    input.QueueKeyDown(Key::N);  // auto-repeat is not a new press
    input.BeginFrame();
    frames.push_back(KeyState(input, Key::N));
    input.QueueKeyUp(Key::N);
    input.BeginFrame();
    frames.push_back(KeyState(input, Key::N));
    // Releasing a key that is already up gives no second up edge.
    input.QueueKeyUp(Key::N);
    input.BeginFrame();
    frames.push_back(KeyState(input, Key::N));
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "U", "-"}));
    EXPECT_EQ(KeyState(input, Key::W), "-");
}

TEST(InputTest, ChangesQueuedInOneFrameAreSpreadOverFrames) {
    Input input;
    input.QueueKeyDown(Key::Space);
    input.QueueKeyUp(Key::Space);
    input.QueueKeyDown(Key::Space);
    input.QueueKeyDown(Key::Escape);  // other keys are not held back
    std::vector<std::string> frames;
    // Space needs three frames for its three changes: "DH", "U", "DH", then "H" while it stays
    // down. Escape goes down in the first frame and is held after it, so the second frame reads
    // "U" plus "H".
    for (int i = 0; i < 4; ++i) {
        input.BeginFrame();
        frames.push_back(KeyState(input, Key::Space) + KeyState(input, Key::Escape));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"DHDH", "UH", "DHH", "HH"}));
}

TEST(InputTest, TouchPhasesFollowTheFinger) {
    struct Frame {
        std::vector<std::pair<Vec2, bool>> events;
        int count;
        TouchPhase phase;
        Vec2 position, delta;
    };
    // Several moves in one frame merge into the last one, and the delta is counted from the
    // previous frame: (10, 10) to (15, 11) gives (5, 1). A move to the same place counts as
    // Stationary, and the lift carries its own last step, (5, 0).
    const std::vector<Frame> frames = {
        {{{{10, 10}, true}}, 1, TouchPhase::Began, {10, 10}, {0, 0}},
        {{}, 1, TouchPhase::Stationary, {10, 10}, {0, 0}},
        {{{{12, 10}, true}, {{15, 11}, true}}, 1, TouchPhase::Moved, {15, 11}, {5, 1}},
        {{{{15, 11}, true}}, 1, TouchPhase::Stationary, {15, 11}, {0, 0}},
        {{{{20, 11}, false}}, 1, TouchPhase::Ended, {20, 11}, {5, 0}},
        {{}, 0, {}, {}, {}},
    };
    Input input;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const auto& [position, down] : frames[i].events) input.QueueTouch(4, position, down);
        input.BeginFrame();
        ASSERT_EQ(input.touchCount(), frames[i].count) << "frame " << i;
        // The last row has no touch, so GetTouch(0) would be out of range there.
        if (frames[i].count == 0) continue;
        const Touch& touch = input.GetTouch(0);
        EXPECT_EQ(touch.fingerId, 4);
        EXPECT_EQ(touch.phase, frames[i].phase) << "frame " << i;
        EXPECT_EQ(touch.position, frames[i].position) << "frame " << i;
        EXPECT_EQ(touch.deltaPosition, frames[i].delta) << "frame " << i;
    }
}

TEST(InputTest, TapInsideOneFrameStillBeginsAndThenEnds) {
    Input input;
    input.QueueTouch(1, {5, 5}, true);
    input.QueueTouch(1, {6, 5}, true);
    input.QueueTouch(1, {7, 5}, false);
    input.QueueTouch(1, {30, 30}, true);  // the same finger id again, a new touch

    // The press is shown alone at (5, 5). The move and the lift merge into the second frame, with
    // a delta of (2, 0) from the press, and the new press waits for the third.
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{5, 5}));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{7, 5}));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{2, 0}));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{30, 30}));
}

TEST(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    Input input;
    input.QueueTouch(7, {1, 1}, true);
    input.BeginFrame();
    // Finger 3 is queued before finger 7 lifts, yet 7 keeps index 0 because it went down in an
    // earlier frame. An index is not a finger id: once 7 is gone, 3 moves to index 0.
    input.QueueTouch(3, {2, 2}, true);
    input.QueueTouch(7, {1, 1}, false);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).fingerId, 3);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_THROW(input.GetTouch(2), std::out_of_range);
    input.BeginFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].fingerId, 3);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
}

TEST(InputTest, WithoutMultiTouchLaterFingersAreIgnoredUntilTheScreenIsFree) {
    Input input;
    input.multiTouchEnabled = false;
    input.QueueTouch(1, {1, 1}, true);
    input.BeginFrame();
    input.QueueTouch(2, {9, 9}, true);
    input.BeginFrame();
    // Finger 2 is still down in the frame where finger 1 lifts, but it is not taken over as a
    // touch. It has to lift and go down again first.
    input.QueueTouch(2, {8, 8}, true);
    input.QueueTouch(1, {1, 1}, false);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.QueueTouch(2, {8, 8}, false);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    input.QueueTouch(2, {4, 4}, true);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST(InputTest, CanceledTouchLastsOneFrame) {
    Input input;
    input.QueueTouch(1, {3, 3}, true);
    input.BeginFrame();
    // The cancel ends the touch by itself, so the lift queued behind it adds no Ended phase in a
    // later frame.
    input.QueueTouchCancel(1);
    input.QueueTouch(1, {4, 4}, false);  // the lift after a cancel belongs to no touch
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace engine
