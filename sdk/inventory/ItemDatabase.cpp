#include "sdk/inventory/ItemDatabase.h"

#include "sdk/core/runtime/BGUtility.h"

namespace BrenmoorGames::HoardlyModule {

ItemDatabase::State& ItemDatabase::Loaded() {
    static State state;
    return state;
}

void ItemDatabase::Inject() { Load(Toolkin::BGUtility::LoadConfig<HoardlyConfig>()); }

void ItemDatabase::Load(std::optional<HoardlyConfig> config) {
    State& state = Loaded();
    state.config = std::move(config);
    state.items.clear();
    if (!state.config) return;
    for (const auto& [id, item] : state.config->itemDatabase)
        if (item) state.items.push_back(item);
}

const HoardlyConfig* ItemDatabase::Config() {
    const State& state = Loaded();
    return state.config ? &*state.config : nullptr;
}

const std::vector<std::shared_ptr<Item>>& ItemDatabase::GetItems() { return Loaded().items; }

}  // namespace BrenmoorGames::HoardlyModule
