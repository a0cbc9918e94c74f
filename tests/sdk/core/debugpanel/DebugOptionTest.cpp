/*
 * Checks `DebugOption` on its own, without a panel: views that read and write a variable through
 * callbacks, and buttons that run an action. Values cross the interface as a `DebugValue`, so most
 * of the cases are about which kinds of value a view takes. Enumerations travel as the names of
 * their members.
 */
#include "sdk/core/debugpanel/DebugOption.h"

#include <gtest/gtest.h>

#include "sdk/core/logging/LogLevel.h"

using namespace BrenmoorGames::Toolkin;
using BrenmoorGames::Utilities::LogLevel;

namespace {

// The option works on the caller's variable itself, through references held in its callbacks, so
// the variable must outlive the option.
template <class T>
std::shared_ptr<DebugOption> Editable(T& value) {
    return DebugOption::View<T>("v", "Probe", 0, [&value] { return value; }, [&value](T v) { value = v; });
}

}  // namespace

// Each row has a value the view must take and one it must refuse. An integer 2 is fine for a
// floating-point view and becomes 2.0, but 7.5 is refused by an integer view rather than cut to 7,
// and 1 does not pass for a boolean.
TEST(DebugOptionTest, ViewsReadAndWriteTheirKindOfValueOnly) {
    bool flag = true;
    int count = 3;
    float ratio = 0.5f;
    std::string title = "Level 3";
    LogLevel level = LogLevel::Info;
    struct Case {
        std::shared_ptr<DebugOption> option;
        DebugOptionKind kind;
        DebugValue initial, accepted, rejected;
    };
    const Case cases[] = {
        {Editable(flag), DebugOptionKind::Bool, true, false, 1},
        {Editable(count), DebugOptionKind::Int, 3, 7, 7.5},
        {Editable(ratio), DebugOptionKind::Double, 0.5, 2, std::string("2")},
        {Editable(title), DebugOptionKind::String, std::string("Level 3"), std::string("Level 4"), true},
        {Editable(level), DebugOptionKind::Enum, std::string("Info"), std::string("Error"), std::string("Loud")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(c.option->kind(), c.kind);
        EXPECT_TRUE(c.option->isWritable());
        EXPECT_EQ(c.option->Read(), c.initial);
        // The refused value is tried first and the initial one read again, to show that a failed
        // write changes nothing.
        EXPECT_FALSE(c.option->Write(c.rejected));
        EXPECT_EQ(c.option->Read(), c.initial);
        EXPECT_TRUE(c.option->Write(c.accepted));
        EXPECT_FALSE(c.option->Press());
    }
    // Looks at the variables themselves, as the writes must have gone through to them.
    EXPECT_EQ(flag, false);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(ratio, 2.0f);
    EXPECT_EQ(title, "Level 4");
    EXPECT_EQ(level, LogLevel::Error);
}

// Leaving out the setter is what makes a view read-only; a value of the right kind is then refused
// too.
TEST(DebugOptionTest, ViewWithoutSetterIsReadOnly) {
    auto view = DebugOption::View<int>("Shows", "Probe", 0, [] { return 2; });
    EXPECT_FALSE(view->isWritable());
    EXPECT_FALSE(view->Write(DebugValue{5}));
    EXPECT_EQ(view->Read(), DebugValue{2});
}

// The opposite of a view: pressing succeeds and writing fails.
TEST(DebugOptionTest, ButtonRunsItsActionOnPress) {
    int presses = 0;
    auto button = DebugOption::Button("Reset", "Probe", 1, [&] { ++presses; });
    EXPECT_EQ(button->kind(), DebugOptionKind::Button);
    EXPECT_FALSE(button->Write(DebugValue{true}));
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(presses, 1);
}

TEST(DebugOptionTest, AnEnumerationOffersItsMemberNamesToChooseFrom) {
    LogLevel level = LogLevel::Info;
    const auto view = Editable(level);
    EXPECT_EQ(view->choices(), (std::vector<std::string>{"Debug", "Info", "Warn", "Error", "Fatal", "Off"}));
    // Every name offered must be accepted back. They are written in the order listed, so the level
    // ends on the last one, `Off`.
    for (const std::string& choice : view->choices()) EXPECT_TRUE(view->Write(choice)) << choice;
    EXPECT_EQ(level, LogLevel::Off);
    int count = 0;
    EXPECT_TRUE(Editable(count)->choices().empty());
}
