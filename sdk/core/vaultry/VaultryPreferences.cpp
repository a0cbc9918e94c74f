/*
 * Moves a store's map to and from one text in the preferences, keyed by the store's id. Load runs
 * once from the factory and Save runs on demand or after each change when auto-saving. Both turn
 * exceptions from StoredText into a log line and a call to the error handler, so neither failure
 * reaches the caller as an exception.
 */
#include "sdk/core/vaultry/VaultryPreferences.h"

#include <exception>

#include <fmt/format.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/vaultry/StoredText.h"

namespace BrenmoorGames::VaultryModule {
namespace {

void Log(engine::LogSeverity severity, std::string_view text) { engine::PlatformLog::Write(severity, "", text); }

}  // namespace

VaultryPreferences::VaultryPreferences(engine::PlayerPrefs& prefs, std::string storeId, VaultryErrorHandler onError,
                                       bool saveOnChange)
    : Vaultry(std::move(storeId), std::move(onError), saveOnChange), prefs_(prefs) {}

void VaultryPreferences::Load() {
    const std::string text = prefs_.GetString(id, "");
    // A missing key and a saved empty text look the same here; both start an empty store without
    // an error.
    if (text.empty()) {
        Log(engine::LogSeverity::Info, "Vaultry : No save file found. Creating new one.");
        return;
    }
    try {
        storedValues = StoredText::Read(text);
    } catch (const std::exception& e) {
        // The stored text stays as it is until the next save replaces it.
        Log(engine::LogSeverity::Error, fmt::format("Error raised at deserialization process {0}", e.what()));
        storedValues.clear();
        ReportError(VaultryError::CorruptedFile);
    }
}

void VaultryPreferences::Save() {
    std::string text;
    try {
        // Built in full before the preferences are touched, so a failed encoding leaves them
        // unchanged.
        text = StoredText::Make(storedValues);
    } catch (const std::exception& e) {
        Log(engine::LogSeverity::Error, fmt::format("Error raised at serialization process {0}", e.what()));
        ReportError(VaultryError::CorruptedFile);
        // Keep the last good text: writing an empty one would throw away every earlier save.
        return;
    }
    prefs_.SetString(id, std::move(text));
    prefs_.Save();
}

}  // namespace BrenmoorGames::VaultryModule
