/*
 * Serves the configured items from the one shared HoardlyConfig, fetched through Config at each
 * call.
 */
#include "sdk/inventory/ItemDatabase.h"

#include "sdk/core/runtime/BGUtility.h"

namespace BrenmoorGames::HoardlyModule {

void ItemDatabase::Inject() { Config(); }

const HoardlyConfig* ItemDatabase::Config() { return Toolkin::BGUtility::LoadConfig<HoardlyConfig>(); }

std::vector<std::shared_ptr<Item>> ItemDatabase::GetItems() {
    std::vector<std::shared_ptr<Item>> items;
    // Without a configuration the result is empty, and ids mapped to null are left out.
    if (const HoardlyConfig* config = Config())
        for (const auto& [id, item] : config->itemDatabase)
            if (item) items.push_back(item);
    return items;
}

}  // namespace BrenmoorGames::HoardlyModule
