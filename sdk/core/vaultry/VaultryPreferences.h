#pragma once
// A Vaultry store kept as one encrypted Base64 text in the preferences store, under the
// store's id.
#include "sdk/core/vaultry/Vaultry.h"

namespace engine {
class PlayerPrefs;
}

namespace BrenmoorGames::VaultryModule {

class VaultryPreferences final : public Vaultry {
public:
    /// Encrypts the whole map and commits it to disk at once.
    void Save() override;

    /// The stored form of a map, as Save writes it. Throws std::runtime_error when the
    /// map cannot be encoded or encrypted.
    static std::string MakeStoredText(const ValueMap& values);
    /// The map a stored text holds, as opening a store reads it. Throws
    /// std::runtime_error for any text MakeStoredText did not produce.
    static ValueMap ReadStoredText(std::string_view text);

private:
    friend class Vaultry;
    VaultryPreferences(engine::PlayerPrefs& prefs, std::string id, VaultryErrorHandler onError, bool autoSave);
    void Load();

    engine::PlayerPrefs& prefs_;
};

}  // namespace BrenmoorGames::VaultryModule
