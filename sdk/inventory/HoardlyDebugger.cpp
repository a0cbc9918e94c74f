#include "sdk/inventory/HoardlyDebugger.h"

#include "sdk/inventory/Hoardly.h"

namespace BrenmoorGames::HoardlyModule {

HoardlyDebugger& HoardlyDebugger::Instance() {
    static HoardlyDebugger instance;
    return instance;
}

void HoardlyDebugger::Initialize() {
    Hoardly::Instance().WhenInitialized([this] { RefreshOptionalContainer(); });
}

void HoardlyDebugger::RefreshOptionalContainer() {
    optionalViews_.clear();
    for (const ItemEntry& entry : Hoardly::GetEntries())
        if (entry.item) optionalViews_.push_back({entry.item->Id(), std::to_string(entry.quantity)});
}

bool HoardlyDebugger::Press(const std::string& button) {
    if (button != kRefreshButton) return false;
    RefreshOptionalContainer();
    return true;
}

}  // namespace BrenmoorGames::HoardlyModule
