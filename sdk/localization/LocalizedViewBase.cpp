/*
 * Ties a view to the language event while it is enabled. Initialize runs before the first refresh,
 * so the view has its texts set up when OnLanguageChange is called.
 */
#include "sdk/localization/LocalizedViewBase.h"

#include "sdk/core/logging/LogManager.h"
#include "sdk/localization/Globra.h"

namespace BrenmoorGames::Localization {

void LocalizedViewBase::OnEnable() {
    if (!initialized_) {
        initialized_ = true;
        Initialize();
    }
    Globra::OnLanguageChange.Subscribe(this, &LocalizedViewBase::CheckLanguageChange);
    // The event is not heard while disabled, so each enabling refreshes at once to catch up.
    if (ILocalizeHelper* helper = Localizer()) CheckLanguageChange(helper->ActiveLanguage());
    else Utilities::LogManager::GetLogger(Globra::kTag).Error("localizer is null.");
}

void LocalizedViewBase::OnDisable() { Globra::OnLanguageChange.Unsubscribe(this, &LocalizedViewBase::CheckLanguageChange); }

void LocalizedViewBase::OnDestroy() { OnDisable(); }

void LocalizedViewBase::CheckLanguageChange(std::string newLanguage) {
    language_ = std::move(newLanguage);
    OnLanguageChange();
    // An unset font leaves the view's current one in place.
    if (auto font = Globra::SpecialFont(); font && *font) OnFontChange(*font);
}

}  // namespace BrenmoorGames::Localization
