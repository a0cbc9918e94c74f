/*
 * Decides which language a helper loads and remembers the choice. InitializeDefault picks the
 * starting language, Change checks it against the offered locales and hands it to the derived
 * class's LoadData, and SetActiveLanguage then stores it in the preferences.
 */
#include "sdk/localization/BaseLocalizeHelper.h"

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/localization/Globra.h"

namespace BrenmoorGames::Localization {

BaseLocalizeHelper::BaseLocalizeHelper() { Globra::RegisterHelper(*this); }
BaseLocalizeHelper::~BaseLocalizeHelper() { Globra::UnregisterHelper(*this); }

Utilities::ILog& BaseLocalizeHelper::Logger() { return Utilities::LogManager::GetLogger(Globra::kTag); }

std::string BaseLocalizeHelper::Get(std::string_view key, std::string_view fallback) const {
    std::string value;
    return TryGet(key, value) ? value : std::string(fallback);
}

void BaseLocalizeHelper::InitializeDefault() {
    const auto& prefs = engine::World::Current().prefs();
    // A language chosen earlier wins over the device's; either one still passes the checks in
    // Change.
    Change(prefs.HasKey(kActiveLanguagePref) ? prefs.GetString(kActiveLanguagePref) : Globra::DeviceLanguageCode());
}

void BaseLocalizeHelper::Change(const std::string& newLanguage) {
    if (newLanguage == activeLanguage_) return;
    const LanguageConfig* config = Globra::Config();
    if (!config) return Logger().Error("LanguageConfig does not exist.");
    std::string code = newLanguage;
    // An unknown locale and a known but inactive one are treated alike.
    if (const Locale* locale = config->FindLocaleByCode(code); !locale || !config->IsActive(*locale)) {
        Logger().Warn("Selected Language " + newLanguage + " is not among active locales, resetting to default " +
                      config->DefaultLanguageCode + ".");
        code = config->DefaultLanguageCode;
        // The default may be the language already in use: with "en" active and default, asking for
        // an unoffered "xx" ends here without a reload.
        if (code == activeLanguage_) return;
    }
    if (busy_) return;
    // Set before LoadData, which may call ClearBusy before it returns.
    busy_ = true;
    LoadData(code);
    SetActiveLanguage(code);
}

void BaseLocalizeHelper::SetActiveLanguage(const std::string& code) {
    if (code == activeLanguage_) return;
    activeLanguage_ = code;
    auto& prefs = engine::World::Current().prefs();
    prefs.SetString(kActiveLanguagePref, code);
    prefs.Save();  // the chosen language survives a crash
}

}  // namespace BrenmoorGames::Localization
