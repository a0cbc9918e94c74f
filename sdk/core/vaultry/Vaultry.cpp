/*
 * Holds a store's values in an in-memory map and leaves persisting them to the subclass's Save().
 * The factories build a preferences-backed store and load it before returning it, so callers never
 * receive one that has not been read. Callers change values through SetValue and Remove, which
 * save at once when autoSave is on; otherwise changes stay in memory until Save() is called.
 */
#include "sdk/core/vaultry/Vaultry.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

namespace BrenmoorGames::VaultryModule {

Vaultry::Vaultry(std::string storeId, VaultryErrorHandler onError, bool saveOnChange)
    : ErrorCallback(std::move(onError)), autoSave(saveOnChange), id(std::move(storeId)) {}

std::unique_ptr<VaultryPreferences> Vaultry::FromPreferences(std::string id, VaultryErrorHandler onError,
                                                            bool autoSave) {
    return FromPreferences(engine::World::Current().prefs(), std::move(id), std::move(onError), autoSave);
}

std::unique_ptr<VaultryPreferences> Vaultry::FromPreferences(engine::PlayerPrefs& prefs, std::string id,
                                                            VaultryErrorHandler onError, bool autoSave) {
    // The constructor is private and open to this class as a friend, so std::make_unique could not
    // call it.
    auto store = std::unique_ptr<VaultryPreferences>(
        new VaultryPreferences(prefs, std::move(id), std::move(onError), autoSave));
    store->Load();
    return store;
}

// The result points into the map: do not keep it across a change or removal of that key.
const Value* Vaultry::Find(std::string_view key) const {
    auto it = storedValues.find(key);
    return it == storedValues.end() ? nullptr : &it->second;
}

void Vaultry::SetValue(std::string_view key, Value value) {
    storedValues.insert_or_assign(std::string(key), std::move(value));
    if (autoSave) Save();
}

bool Vaultry::Remove(std::string_view key) {
    auto it = storedValues.find(key);
    // Leaves before the save, so removing an absent key never triggers a write.
    if (it == storedValues.end()) return false;
    storedValues.erase(it);
    if (autoSave) Save();
    return true;
}

void Vaultry::ReportError(VaultryError error) const {
    if (ErrorCallback) ErrorCallback(error);
}

void Vaultry::ReportTypeMismatch(std::string_view key, const Value& stored, const std::string& wanted) const {
    const auto* record = stored.get<ValueRecord>();
    const std::string held = record ? fmt::format("record \"{}\"", record->typeName) : std::string(TypeName(stored.type()));
    engine::PlatformLog::Write(engine::LogSeverity::Warning, "",
                               fmt::format("Vaultry : \"{}\" in store \"{}\" holds a {}, read as {}", key, id, held,
                                           wanted));
}

}  // namespace BrenmoorGames::VaultryModule
