#pragma once
// The inventory: how many of each configured item the player owns, kept in memory and
// persisted as one record in the encrypted store "hoardly". Every operation is for the
// main thread and acts only once the module is ready.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/inventory/HoardlyConfig.h"
#include "sdk/inventory/HoardlyDebugger.h"
#include "sdk/inventory/IHoardlyDataStore.h"
#include "sdk/inventory/ItemEntry.h"

namespace BrenmoorGames::HoardlyModule {

class Hoardly final : public Toolkin::Module<Hoardly, HoardlyConfig, HoardlyDebugger> {
public:
    static constexpr const char* kTag = "Hoardly";
    static constexpr const char* kRecordKey = "inventory";

    /// (itemId, quantity), raised inside the changing call.
    using InventoryEventDelegate = engine::Event<std::string, int>;
    static inline InventoryEventDelegate ItemAdded;
    static inline InventoryEventDelegate ItemRemoved;

    Utilities::ILog& Logger() override;

    /// The owned items in id order, zero quantities included; nothing before ready.
    static std::vector<ItemEntry> GetEntries();
    static bool HasItem(const std::string& itemId);
    static int GetOwnedQuantity(const std::string& itemId);
    static bool IsMaxCapacity(const std::string& itemId);
    /// Adds up to the item's capacity; ItemAdded tells the requested quantity for an owned
    /// item and the stored one for a new entry.
    static void AddItem(const std::string& itemId, int quantity);
    /// Removes |quantity|, never below 0; ItemRemoved tells what was actually removed.
    static void RemoveItem(const std::string& itemId, int quantity);
    static void SetOwnedQuantity(const std::string& itemId, int quantity);
    /// Writes the record; without auto-saving also commits the store to the device.
    static void Save();

    using Module::Initialize;
    /// Takes the store from `dataStore` (which must outlive the module), then initializes.
    void Initialize(IHoardlyDataStore& dataStore);

protected:
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Hoardly, HoardlyConfig, HoardlyDebugger>;
    Hoardly() = default;
    ~Hoardly() override;

    static ItemEntry* FindEntry(const std::string& itemId);
    static bool AutoSaving();
    void SaveAfterChange();

    IHoardlyDataStore* dataStore_ = nullptr;
    std::unique_ptr<VaultryModule::Vaultry> store_;
    std::map<std::string, ItemEntry> inventory_;
};

}  // namespace BrenmoorGames::HoardlyModule
