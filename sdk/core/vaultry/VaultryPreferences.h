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

    /// The preferences store that FromPreferences(id, …) uses; the app sets it at start
    /// and it must outlive every store. Main thread.
    static void SetBackingStore(engine::PlayerPrefs* prefs);
    static engine::PlayerPrefs& BackingStore();

private:
    friend class Vaultry;
    VaultryPreferences(engine::PlayerPrefs& prefs, std::string id, VaultryErrorHandler onError, bool autoSave);
    void Load();

    engine::PlayerPrefs& prefs_;
};

}  // namespace BrenmoorGames::VaultryModule
