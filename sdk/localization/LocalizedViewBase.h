#pragma once
// A component whose texts follow the active language: it refreshes when enabled and on
// every language change while enabled.
#include <string>

#include "engine/core/GameObject.h"
#include "sdk/localization/Font.h"
#include "sdk/localization/ILocalizeHelper.h"

namespace BrenmoorGames::Localization {

class LocalizedViewBase : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Remembers the language, refreshes the texts, then applies the language's font.
    void CheckLanguageChange(std::string newLanguage);
    const std::string& Language() const { return language_; }

protected:
    /// Runs once, at the first enabling.
    virtual void Initialize() = 0;
    virtual void OnLanguageChange() = 0;
    virtual void OnFontChange(const Font& font) = 0;
    /// Where the texts come from; null when there is no source.
    virtual ILocalizeHelper* Localizer() = 0;

private:
    bool initialized_ = false;
    std::string language_;
};

}  // namespace BrenmoorGames::Localization
