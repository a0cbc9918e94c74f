#pragma once
// A module's small encrypted key-value store, held in memory and written whole by Save().
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/logging/TypeName.h"
#include "sdk/core/vaultry/Value.h"
#include "sdk/core/vaultry/ValueConversion.h"
#include "sdk/core/vaultry/VaultryError.h"

namespace engine {
class PlayerPrefs;
}

namespace BrenmoorGames::VaultryModule {

class VaultryPreferences;

class Vaultry {
public:
    virtual ~Vaultry() = default;
    Vaultry(const Vaultry&) = delete;
    Vaultry& operator=(const Vaultry&) = delete;

    /// The store `id`, loaded from the running world's preferences store. Main thread.
    static std::unique_ptr<VaultryPreferences> FromPreferences(std::string id, VaultryErrorHandler onError = {},
                                                               bool autoSave = false);
    /// The same against the given preferences store, which must outlive the result.
    static std::unique_ptr<VaultryPreferences> FromPreferences(engine::PlayerPrefs& prefs, std::string id,
                                                               VaultryErrorHandler onError = {}, bool autoSave = false);

    template <StorableValue T>
    void Set(std::string_view key, const T& value) {
        SetValue(key, ToValue(value));
    }
    /// Texts given as literals or views are stored as strings.
    void Set(std::string_view key, std::string_view text) { SetValue(key, Value(text)); }
    void Set(std::string_view key, const char* text) { SetValue(key, Value(text)); }

    /// The value under `key`, or `defaultValue` when there is none. A value of another
    /// type (a bug, or a store edited by hand) is logged as a warning and reads as
    /// `defaultValue`; it stays stored until the key is set again.
    template <StorableValue T>
    T Get(std::string_view key, T defaultValue) const {
        const Value* stored = Find(key);
        if (!stored) return defaultValue;
        T out = defaultValue;
        if (FromValue(*stored, out)) return out;
        if constexpr (StoredRecord<T>) {
            ReportTypeMismatch(key, *stored, "record \"" + std::string(T::kRecordName.name) + "\"");
        } else {
            ReportTypeMismatch(key, *stored, std::string(Utilities::TypeName<T>()));
        }
        return defaultValue;
    }
    template <StorableValue T>
    T Get(std::string_view key) const {
        return Get<T>(key, T{});
    }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Value* Find(std::string_view key) const;
    void SetValue(std::string_view key, Value value);
    bool Remove(std::string_view key);

    virtual void Save() = 0;

    const std::string& Id() const { return id; }
    bool IsAutoSaving() const { return autoSave; }
    const ValueMap& Values() const { return storedValues; }

    VaultryErrorHandler ErrorCallback;

protected:
    Vaultry(std::string storeId, VaultryErrorHandler onError, bool saveOnChange);
    void ReportError(VaultryError error) const;

    bool autoSave;
    ValueMap storedValues;
    std::string id;

private:
    void ReportTypeMismatch(std::string_view key, const Value& stored, const std::string& wanted) const;
};

}  // namespace BrenmoorGames::VaultryModule
