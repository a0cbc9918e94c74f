#pragma once
// The notifications' debug panel: log what the module scheduled, check each against the
// device, cancel everything.
#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/notifications/NotaraConfig.h"

namespace BrenmoorGames::NotaraModule {

class Notara;

class NotaraDebugger final : public Toolkin::ModuleDebugger<NotaraDebugger, Notara, NotaraConfig> {
public:
    static void LogScheduledNotifications();
    static void ValidateNotifications();

protected:
    void InitializeOptionalParameters() override;
};

}  // namespace BrenmoorGames::NotaraModule
