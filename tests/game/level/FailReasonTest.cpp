/*
 * Checks that the fail panel names a saw as the reason only when a saw actually cut the hand, and
 * shows the general message otherwise. Small levels are built from JSON, failed by driving the
 * hand or by the debug key, and then read through the panel's localized text.
 */
#include "game/level/FailReason.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Text.h"
#include "game/HandScene.h"
#include "game/localization/LocalizedText.h"

namespace {

// The saw is centred at x = 2.5 with a radius of 0.6, so its near edge is at 1.9, in the path of a
// hand driven to the right.
constexpr const char* kSaw = R"([{"name": "Saw", "layer": "Obstacle", "position": [2.5, 0, 0],
    "components": [{"type": "CircleCollider", "radius": 0.6}, {"type": "Saw", "level": ""}]}])";

class FailReasonTest : public testsupport::HandScene {
protected:
    game::LocalizedText& Message() {
        auto* reason = world().FindObjectOfType<game::FailReason>();
        EXPECT_TRUE(reason) << "no fail panel";
        return *reason->GetComponent<game::LocalizedText>();
    }
    std::string Shown() { return Message().GetComponent<engine::Text>()->text; }
};

TEST_F(FailReasonTest, ASawThatCutTheHandIsNamed) {
    BuildLevel({.children = kSaw});
    FingerDown();
    Drive({1, 0}, 40);  // into the saw
    headless.Step(2);
    EXPECT_EQ(Message().key, "FailMessageSaw");
    const std::string sawText = Shown();
    // Switching the same text to the general key gives a message in the same language to compare
    // with.
    Message().Set("FailMessage");
    EXPECT_NE(sawText, Shown()) << "the saw's message is its own";
    // A key shown untranslated would contain this text, and since "FailMessageSaw" starts with it
    // too, one search covers both keys.
    EXPECT_EQ(sawText.find("FailMessage"), std::string::npos) << "translated: " << sawText;
}

struct BoardCase {
    const char* name;
    const char* children;
};
// The printed name becomes part of the test name, so it may hold only letters, digits and
// underscores.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class FailReasonWithoutTouchedSawTest : public FailReasonTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(FailReasonWithoutTouchedSawTest, ThePanelSaysNotEveryItemCameHome) {
    BuildLevel({.children = GetParam().children});
    headless.PressNext(engine::Key::F);  // the debug fail
    headless.Step(2);
    EXPECT_EQ(Message().key, "FailMessage");
    EXPECT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().find("FailMessage"), std::string::npos) << "translated: " << Shown();
}

// The second case has a saw on the board that the hand never meets, so choosing the message by the
// saw's mere presence would fail here.
INSTANTIATE_TEST_SUITE_P(NoSawOrAnUntouchedOne, FailReasonWithoutTouchedSawTest,
                         ::testing::Values(BoardCase{"NoSaw", "[]"}, BoardCase{"AnUntouchedSaw", kSaw}),
                         ::testing::PrintToStringParamName());

}  // namespace
