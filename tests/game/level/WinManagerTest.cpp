/*
 * Follows the win panel from the tap on its next button until it has closed, checking that the
 * next level is loaded and stored before the closing animation begins.
 */
#include "game/level/WinManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/PlatformLog.h"
#include "game/PanelFixture.h"

namespace {

class WinManagerTest : public testsupport::PanelFixture {};

TEST_F(WinManagerTest, NextLoadsTheNextTemplateBeforeTheCloseAnimationStarts) {
    StartGame();
    level()->ComplateLevel();
    headless.Step();
    auto* panel = Panel("WinPanel");
    ASSERT_TRUE(panel);
    auto& closer = Closer(*panel);
    ASSERT_EQ(popUps(), 1);

    // What the panel was doing at the moment the next template came in.
    std::optional<bool> closingWhenLoaded;
    // The log line marks the moment of loading, so its text must match exactly, markup included.
    // If it never appears the optional stays empty, which the assertion below tells apart from
    // false.
    auto sink = engine::PlatformLog::AddSink([&](const engine::LogEntry& entry) {
        if (entry.text == "<color=yellow>New Level Created</color>") closingWhenLoaded = closer.isClosing;
    });
    Tap(ButtonAt(*panel, "Window/NextButton"));
    engine::PlatformLog::RemoveSink(sink);

    ASSERT_TRUE(closingWhenLoaded.has_value());
    EXPECT_FALSE(*closingWhenLoaded);
    EXPECT_TRUE(closer.isClosing);
    EXPECT_EQ(gm().level->name, "Level2");
    EXPECT_EQ(Stored("LevelID"), 2);
    EXPECT_EQ(popUps(), 1) << "the panel still counts while it animates away";

    // The extra 0.05 s carries the clock past the animation's last frame.
    headless.Advance(closer.animator->current()->Duration() + 0.05);
    EXPECT_EQ(popUps(), 0);
    EXPECT_FALSE(Panel("WinPanel"));
    EXPECT_FALSE(gm().uiManager->confettiEffect->activeSelf());
}

}  // namespace
