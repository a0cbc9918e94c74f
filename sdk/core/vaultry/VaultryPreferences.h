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

private:
    friend class Vaultry;
    VaultryPreferences(engine::PlayerPrefs& prefs, std::string storeId, VaultryErrorHandler onError, bool saveOnChange);
    void Load();

    engine::PlayerPrefs& prefs_;
};

}  // namespace BrenmoorGames::VaultryModule
