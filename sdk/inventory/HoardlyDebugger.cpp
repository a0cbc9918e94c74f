#include "sdk/inventory/HoardlyDebugger.h"

#include "sdk/inventory/Hoardly.h"

namespace BrenmoorGames::HoardlyModule {

void HoardlyDebugger::InitializeOptionalParameters() {
    int priority = 1;
    AddOptionalButton(kRefreshButton, [this] { RefreshOptionalContainer(); }, priority++);
    // Before the module is ready there is no inventory to show; the button shows it later.
    for (const ItemEntry& entry : Hoardly::GetEntries()) {
        if (!entry.item) continue;
        AddOptionalView(entry.item->Id(), [id = entry.item->Id()] { return Hoardly::GetOwnedQuantity(id); }, priority++);
    }
}

}  // namespace BrenmoorGames::HoardlyModule
