/*
 * Builds plain items from code and renders items as text for people to read.
 */
#include "sdk/inventory/Item.h"

#include <fmt/format.h>

namespace BrenmoorGames::HoardlyModule {

std::shared_ptr<Item> Item::Create(std::string id, std::string title, int maxQuantity) {
    auto item = std::make_shared<Item>();
    item->id = std::move(id);
    item->title = std::move(title);
    item->maxQuantity = maxQuantity;
    return item;
}

// MaxQuantity is virtual, so a derived item's override is what gets printed.
std::string Item::ToString() const { return fmt::format("Item id: {}\nTitle: {}\nMaxQuantity: {}", Id(), Title(), MaxQuantity()); }

}  // namespace BrenmoorGames::HoardlyModule
