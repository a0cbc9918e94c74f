/*
 * Bundles the rows of type InventoryEntry into one object that can be stored and read back as a
 * single record.
 */
#pragma once
#include <vector>

#include "sdk/inventory/InventoryEntry.h"

namespace BrenmoorGames::HoardlyModule {

/// The stored record of the inventory.
struct InventoryPayload {
    static constexpr VaultryModule::RecordName kRecordName{"InventoryPayload",
                                                           "BrenmoorGames::HoardlyModule::InventoryPayload"};

    std::vector<InventoryEntry> items;

    template <class V>
    void Describe(V& v) {
        // Stored under this field name, so renaming it would lose existing lists.
        v.Field("items", items);
    }
};

}  // namespace BrenmoorGames::HoardlyModule
