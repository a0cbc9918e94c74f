/*
 * Checks what `DebugPanel` lists, in which order, and how options are found by category and name.
 * Options come in singly or through an `OptionContainer`, and both kinds end up in the same sorted
 * list.
 */
#include "sdk/core/debugpanel/DebugPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// The action is empty because these tests only look at the listing.
std::shared_ptr<DebugOption> Button(const char* name, const char* category, int priority) {
    return DebugOption::Button(name, category, priority, [] {});
}

std::vector<std::string> Listed(const DebugPanel& panel) {
    std::vector<std::string> names;
    for (const auto& option : panel.VisibleOptions()) names.push_back(option->category() + "/" + option->name());
    return names;
}

}  // namespace

// "Hoardly/a" comes first despite its priority of 5, since the category counts before the
// priority. "b" and "d" tie at 2 and keep the order in which they were added.
TEST(DebugPanelTest, ListsByCategoryThenPriorityThenOrderAdded) {
    DebugPanel panel;
    panel.AddOption(Button("b", "Tovalo", 2));
    panel.AddOption(Button("a", "Hoardly", 5));
    panel.AddOption(Button("c", "Tovalo", 1));
    panel.AddOption(Button("d", "Tovalo", 2));
    EXPECT_THAT(Listed(panel), ElementsAre("Hoardly/a", "Tovalo/c", "Tovalo/b", "Tovalo/d"));
}

TEST(DebugPanelTest, ContainerOptionsShowOnlyWhileTheContainerIsOnThePanel) {
    DebugPanel panel;
    auto loose = Button("State", "Hoardly", 0);
    auto container = std::make_shared<OptionContainer>();
    container->AddOption(Button("hint", "Hoardly", 2));
    container->AddOption(Button("Refresh", "Hoardly", 1));
    panel.AddOption(loose);

    panel.AddOptionContainer(container);
    // The single removal further down must take the options off again, even after this second
    // call.
    panel.AddOptionContainer(container);  // once only
    EXPECT_THAT(panel.VisibleNames("Hoardly"), ElementsAre("State", "Refresh", "hint"));
    // The container keeps its own order of adding, so "hint" is at index 0 there although the
    // panel lists it after "Refresh".
    EXPECT_EQ(panel.Find("Hoardly", "hint"), container->options()[0]);
    EXPECT_EQ(panel.Find("Tovalo", "hint"), nullptr);

    panel.RemoveOptionContainer(container);
    panel.RemoveOption(loose);
    EXPECT_TRUE(panel.VisibleOptions().empty());
    EXPECT_EQ(panel.Find("Hoardly", "hint"), nullptr);
}
