#pragma once
#include <string>

#include <fmt/format.h>

#include "sdk/core/vaultry/RecordName.h"

namespace BrenmoorGames::HoardlyModule {

/// One owned item as the stored record lists it.
struct InventoryEntry {
    // Builds before stable names tagged records with the compiler's spelling of the type.
    static constexpr VaultryModule::RecordName kRecordName{"InventoryEntry",
                                                           "BrenmoorGames::HoardlyModule::InventoryEntry"};

    std::string itemId;
    int quantity = 0;

    /// "item: {0}; quantity: {1}"
    std::string ToString() const { return fmt::format("item: {}; quantity: {}", itemId, quantity); }
    bool operator==(const InventoryEntry&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("itemId", itemId);
        v.Field("quantity", quantity);
    }
};

}  // namespace BrenmoorGames::HoardlyModule
