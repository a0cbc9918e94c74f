/*
 * Launches with a one-promo catalogue, opens the debug panel, presses the module's "Log JSON"
 * button and looks for the pinned id and the promo's title in the log.
 */
#include "sdk/crosspromo/HeraldaDebugger.h"

#include <gtest/gtest.h>

#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/crosspromo/HeraldaFixture.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

namespace heraldatest {
namespace {

using BrenmoorGames::Toolkin::DebugPanel;

using HeraldaDebuggerTest = HeraldaFixture;

TEST_F(HeraldaDebuggerTest, LogJsonWritesTheCatalogue) {
    NewLaunch(Catalogue({{"a", Promo("a")}}, "a"));
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    Heralda::Instance().InitializeDebugger();
    // The condition never holds, so it can't end the stepping early.
    StepUntil([] { return false; }, 310);
    Heralda::ModuleDebugger().ExpandOptions();
    auto button = panel.Find("Heralda", "Log JSON");
    // Checked before use: the button is dereferenced on the next line.
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(Logged(R"("PinnedPromoId":"a")"));
    EXPECT_TRUE(Logged(R"("title":"Game a")"));
}

}  // namespace
}  // namespace heraldatest
