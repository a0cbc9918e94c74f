#pragma once
#include <memory>

#include "sdk/inventory/Item.h"

namespace BrenmoorGames::HoardlyModule {

/// One owned item while the app runs.
struct ItemEntry {
    int quantity = 0;
    std::shared_ptr<const Item> item;
};

}  // namespace BrenmoorGames::HoardlyModule
