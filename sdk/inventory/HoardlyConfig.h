#pragma once
#include <map>
#include <memory>
#include <string>

#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/inventory/ItemTypes.h"

namespace BrenmoorGames::HoardlyModule {

class HoardlyConfig final : public Toolkin::ModuleConfig {
public:
    /// Every known item by id.
    std::map<std::string, std::shared_ptr<Item>> itemDatabase;
    /// Persist after every change; otherwise at the global save event.
    bool AutoSave = true;

    bool InternetRequired() const override { return false; }

    /// The database item with that id, or null.
    const Item* FindItem(const std::string& itemId) const {
        auto it = itemDatabase.find(itemId);
        return it == itemDatabase.end() ? nullptr : it->second.get();
    }

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled);
        v.Field("itemDatabase", itemDatabase);
        v.Field("AutoSave", AutoSave);
    }
};

}  // namespace BrenmoorGames::HoardlyModule
