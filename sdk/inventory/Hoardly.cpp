/*
 * Keeps the owned quantity of each item in inventory_, loaded from the store on initialization and
 * written back as one record. Queries and changes go through the shared instance and have no
 * effect or give empty results until the module is ready. AddItem and RemoveItem change an entry,
 * raise their event and then call SaveAfterChange; SetOwnedQuantity works through those two.
 * Without AutoSave, changes stay in memory until the global Save event or a direct call to Save.
 */
#include "sdk/inventory/Hoardly.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/GlobalEventsManager.h"
#include "sdk/inventory/DefaultDataStore.h"
#include "sdk/inventory/InventoryPayload.h"

namespace BrenmoorGames::HoardlyModule {
namespace {
using VaultryModule::VaultryError;

const char* ErrorName(VaultryError error) {
    switch (error) {
        case VaultryError::CorruptedFile: return "CorruptedFile";
        case VaultryError::Unknown: break;
    }
    return "Unknown";
}

// Quantities are summed in 64 bits so huge requests clamp instead of overflowing.
int ClampQuantity(std::int64_t quantity, int maxQuantity) {
    // A maxQuantity below 1 means no limit, so int's maximum is the ceiling. With a limit of 10, a
    // sum of 13 becomes 10 and a sum of -3 becomes 0.
    std::int64_t upper = maxQuantity >= 1 ? maxQuantity : std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp<std::int64_t>(quantity, 0, upper));
}
}  // namespace

Hoardly::~Hoardly() { Toolkin::GlobalEventsManager::Save.Unsubscribe(engine::DelegateKey::Named(this)); }

Utilities::ILog& Hoardly::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void Hoardly::Initialize(IHoardlyDataStore& dataStore) {
    // Kept as a pointer for OnInitialize, which falls back to DefaultDataStore when none was
    // given; the store object must still exist when that runs.
    dataStore_ = &dataStore;
    Initialize();
}

void Hoardly::OnInitialize(SetResult setResult) {
    IHoardlyDataStore& source = dataStore_ ? *dataStore_ : DefaultDataStore::Instance();
    store_ = source.GetVaultry([this](VaultryError error) {
        Logger().ErrorFormat("The inventory store cannot be read ({}); the inventory starts from what is readable.",
                             ErrorName(error));
    });
    // Cleared before the store is checked, so a failed start leaves no entries from an earlier
    // one.
    inventory_.clear();
    if (!store_) {
        Logger().Error("No inventory store is available.");
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }

    const HoardlyConfig& config = *Config();
    auto payload = store_->Get<InventoryPayload>(kRecordKey, InventoryPayload{});
    for (const InventoryEntry& entry : payload.items) {
        auto item = config.itemDatabase.find(entry.itemId);
        if (item == config.itemDatabase.end() || !item->second) continue;  // dropped at the next save
        Logger().DebugFormat("Load inventory entry: {0} - {1}", entry.itemId, entry.quantity);
        // The stored quantity is taken as it is, without applying the item's limit. If an id
        // occurs twice in the record, the later entry wins.
        inventory_.insert_or_assign(entry.itemId, ItemEntry{entry.quantity, item->second});
    }
    // The named key lets the destructor remove this handler, as a lambda could not be named again
    // for unsubscribing.
    if (!config.AutoSave)
        Toolkin::GlobalEventsManager::Save.Subscribe(engine::DelegateKey::Named(this), [] { Hoardly::Save(); });
    setResult(Toolkin::InitializationResult::Initialized);
}

bool Hoardly::AutoSaving() { return Config() && Config()->AutoSave; }

ItemEntry* Hoardly::FindEntry(const std::string& itemId) {
    auto& inventory = Instance().inventory_;
    auto it = inventory.find(itemId);
    return it == inventory.end() ? nullptr : &it->second;
}

std::vector<ItemEntry> Hoardly::GetEntries() {
    std::vector<ItemEntry> entries;
    if (!Instance().Ready()) return entries;
    for (const auto& [id, entry] : Instance().inventory_) entries.push_back(entry);
    return entries;
}

// Tests the quantity and not the entry, because RemoveItem leaves an emptied entry in place at 0.
bool Hoardly::HasItem(const std::string& itemId) { return GetOwnedQuantity(itemId) > 0; }

int Hoardly::GetOwnedQuantity(const std::string& itemId) {
    if (!Instance().Ready()) return 0;
    const ItemEntry* entry = FindEntry(itemId);
    return entry ? entry->quantity : 0;
}

bool Hoardly::IsMaxCapacity(const std::string& itemId) {
    if (!Instance().Ready()) return false;
    const Item* item = Config()->FindItem(itemId);
    const ItemEntry* entry = FindEntry(itemId);
    // An item without a limit, or one with no entry, does not count as full.
    return item && entry && item->MaxQuantity() > 0 && entry->quantity >= item->MaxQuantity();
}

void Hoardly::AddItem(const std::string& itemId, int quantity) {
    auto& self = Instance();
    if (!self.Ready()) return;
    auto item = Config()->itemDatabase.find(itemId);
    if (item == Config()->itemDatabase.end() || !item->second) {
        self.Logger().Warn(itemId + " is not in the item database.");
        return;
    }
    const int maxQuantity = item->second->MaxQuantity();
    int reported = quantity;
    if (ItemEntry* entry = FindEntry(itemId)) {
        entry->quantity = ClampQuantity(std::int64_t{entry->quantity} + quantity, maxQuantity);
    } else {
        int stored = ClampQuantity(quantity, maxQuantity);
        self.inventory_.emplace(itemId, ItemEntry{stored, item->second});
        reported = stored;
    }
    ItemAdded.Invoke(itemId, reported);
    self.SaveAfterChange();
}

void Hoardly::RemoveItem(const std::string& itemId, int quantity) {
    auto& self = Instance();
    if (!self.Ready() || !Config()->FindItem(itemId)) return;
    ItemEntry* entry = FindEntry(itemId);
    if (!entry) return;
    const int old = entry->quantity;
    // A negative quantity removes its absolute value. Widening comes before the negation because
    // int's minimum has no positive counterpart in int.
    const std::int64_t amount = quantity < 0 ? -std::int64_t{quantity} : std::int64_t{quantity};
    entry->quantity = static_cast<int>(std::max<std::int64_t>(0, old - amount));
    // The event carries what was really taken: removing 5 from 3 leaves 0 and reports 3.
    ItemRemoved.Invoke(itemId, old - entry->quantity);
    self.SaveAfterChange();
}

void Hoardly::SetOwnedQuantity(const std::string& itemId, int quantity) {
    // The change is passed on as a difference so that limits, events and saving apply as usual:
    // going from 7 to 4 calls RemoveItem with -3, which ignores the sign. An equal quantity raises
    // no event and saves nothing.
    const std::int64_t difference = std::int64_t{quantity} - GetOwnedQuantity(itemId);
    // The 64-bit difference is cut to int's range before the cast, which could otherwise turn it
    // into a different number.
    if (difference < 0) RemoveItem(itemId, static_cast<int>(std::max<std::int64_t>(difference, -std::numeric_limits<int>::max())));
    else if (difference > 0) AddItem(itemId, static_cast<int>(std::min<std::int64_t>(difference, std::numeric_limits<int>::max())));
}

void Hoardly::SaveAfterChange() {
    if (AutoSaving()) Save();
}

void Hoardly::Save() {
    auto& self = Instance();
    if (!self.Ready() || !self.store_) return;
    InventoryPayload payload;
    for (const auto& [id, entry] : self.inventory_) payload.items.push_back({id, entry.quantity});
    self.store_->Set(kRecordKey, payload);
    // With AutoSave, DefaultDataStore asks for a Vaultry that saves by itself, so Set is enough;
    // otherwise the write has to be requested here.
    if (!AutoSaving()) self.store_->Save();
}

}  // namespace BrenmoorGames::HoardlyModule
