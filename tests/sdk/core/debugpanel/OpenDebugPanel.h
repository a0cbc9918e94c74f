#pragma once
#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace sdktest {

/// The testers' panel as a launch whose app panel is up sees it, with the main-thread
/// dispatcher in place. Emptied and closed again when the test ends, however it ends.
class OpenDebugPanel {
public:
    OpenDebugPanel() {
        panel.Clear();
        panel.SetInitialized(true);
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
    }
    ~OpenDebugPanel() {
        panel.Clear();
        panel.SetInitialized(false);
    }
    OpenDebugPanel(const OpenDebugPanel&) = delete;
    OpenDebugPanel& operator=(const OpenDebugPanel&) = delete;

    BrenmoorGames::Toolkin::DebugPanel& panel = BrenmoorGames::Toolkin::DebugPanel::Instance();
};

}  // namespace sdktest
