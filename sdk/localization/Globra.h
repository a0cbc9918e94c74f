#pragma once
// The localization service: chooses the language once per launch (stored, else the
// device's, else the default), has every helper load it, and tells localized views.
// Its shared state lasts one launch. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/lifecycle/AsyncSingletonBehaviour.h"
#include "sdk/core/logging/ILog.h"
#include "sdk/localization/Font.h"
#include "sdk/localization/ILocalizeService.h"
#include "sdk/localization/LanguageConfig.h"

namespace BrenmoorGames::Localization {

class BaseLocalizeHelper;

class Globra final : public Toolkin::AsyncSingletonBehaviour<Globra> {
public:
    static constexpr const char* kTag = "Globra";
    static constexpr std::string_view kTypeName = "Globra";

    /// Raised with the active language code once its texts are loaded.
    static inline engine::Event<std::string> OnLanguageChange;

    /// The start-up hook: makes the translation files the main service and initializes.
    static void InjectDefault();
    /// The main service, once per launch; a second one is refused with an error.
    static void SetService(const std::string& name, std::unique_ptr<ILocalizeService> service);
    /// Makes `languageCode` active for every helper, then announces it; nothing when it
    /// already is the active code.
    static void InvokeLanguageChange(const std::string& languageCode);
    /// Announces the active language again.
    static void InvokeLanguageChange();

    /// Empty until a language was chosen.
    static const std::string& ActiveLanguageCode();
    /// The packaged LanguageConfig, loaded on first use; null when missing.
    static const LanguageConfig* Config();
    static std::vector<Locale> ActiveLocales();
    /// The active language's font (its special font, else the default); none without an
    /// active locale.
    static std::optional<Font> SpecialFont();
    static ILocalizeService* MainService();
    /// The device language's code, from the locale environment.
    static std::string DeviceLanguageCode();

    /// Every helper alive, in construction order.
    static const std::vector<BaseLocalizeHelper*>& ActiveHelpers();
    static void RegisterHelper(BaseLocalizeHelper& helper);
    static void UnregisterHelper(BaseLocalizeHelper& helper);

    void InitializeDefault();
    /// False (with an error) when no locale has that code.
    bool ChangeLanguageByCode(const std::string& languageCode);

protected:
    void OnInitialize(SetResult setResult) override;

private:
    static Utilities::ILog& Logger();

    std::unique_ptr<ILocalizeService> mainService_;
    bool initializing_ = false;
};

}  // namespace BrenmoorGames::Localization
