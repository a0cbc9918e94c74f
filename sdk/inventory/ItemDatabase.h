#pragma once
// The items of the inventory's configuration, for lookups by id and type.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "sdk/inventory/HoardlyConfig.h"

namespace BrenmoorGames::HoardlyModule {

class ItemDatabase {
public:
    /// The start-up hook: loads the shared HoardlyConfig.
    static void Inject();

    /// The shared configuration the inventory module reads too, or null.
    static const HoardlyConfig* Config();
    /// The configured items in key order, as the configuration holds them now.
    static std::vector<std::shared_ptr<Item>> GetItems();

    /// The database item `id` when it is a T, else null.
    template <class T = Item>
    static std::shared_ptr<T> Find(std::string_view id) {
        const HoardlyConfig* config = Config();
        if (!config) return nullptr;
        auto it = config->itemDatabase.find(std::string(id));
        return it == config->itemDatabase.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    /// The items that are T and satisfy `predicate` (all T items without one), in order.
    template <class T = Item>
    static std::vector<std::shared_ptr<T>> Filter(const std::function<bool(const T&)>& predicate = {}) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : GetItems())
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && (!predicate || predicate(*typed)))
                found.push_back(std::move(typed));
        return found;
    }
    /// The same for plain items.
    static std::vector<std::shared_ptr<Item>> Filter(const std::function<bool(const Item&)>& predicate) {
        return Filter<Item>(predicate);
    }
};

}  // namespace BrenmoorGames::HoardlyModule
