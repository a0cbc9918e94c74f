/*
 * Keeps the language state of a launch and carries each language change to the helpers and the
 * main service. SetService stores the service and starts initialization, which checks the config,
 * prepares the translation folder and picks a language. ChangeLanguageByCode accepts a code that
 * has a locale and hands it to InvokeLanguageChange, which records it, loads each helper and then
 * asks the service to announce it. The static accessors read one shared record that Launch()
 * resets when the launch number changes, while the service itself belongs to the singleton
 * instance.
 */
#include "sdk/localization/Globra.h"

#include <algorithm>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/localization/BaseLocalizeHelper.h"
#include "sdk/localization/DefaultLocalizeService.h"
#include "sdk/localization/DeviceLanguage.h"
#include "sdk/localization/LocalizationUtility.h"

namespace BrenmoorGames::Localization {
namespace {

// What Globra keeps between calls; a new launch (a new world) starts it afresh.
struct Shared {
    std::uint64_t launch = 0;
    std::string activeLanguageCode;
    // Not owned: a helper has to unregister before it is destroyed, or the next language change
    // calls a dangling pointer.
    std::vector<BaseLocalizeHelper*> helpers;
    std::optional<LanguageConfig> config;
    // Tells a config not yet tried from one that was tried and is missing, so a missing asset is
    // looked for once per launch.
    bool configLoaded = false;
};

// The one static object is reset in place, so references to it outlive a launch, but what they
// show is emptied.
Shared& Launch() {
    static Shared shared;
    if (shared.launch != Toolkin::StartupHooks::CurrentLaunch()) {
        shared = Shared{};
        shared.launch = Toolkin::StartupHooks::CurrentLaunch();
    }
    return shared;
}

}  // namespace

Utilities::ILog& Globra::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void Globra::InjectDefault() { SetService("DefaultLocalizeService", std::make_unique<DefaultLocalizeService>()); }

void Globra::SetService(const std::string& name, std::unique_ptr<ILocalizeService> service) {
    Globra* globra = Instance();
    if (!globra) return;
    // The first service wins; a refused one is destroyed on return, since this function owns it.
    if (globra->mainService_) {
        Logger().Error("Cannot register " + name + ", localization service has already been initialized.");
        return;
    }
    globra->mainService_ = std::move(service);
    Logger().Debug(name + " is registered as sole service Globra");
    globra->Initialize();
}

const std::string& Globra::ActiveLanguageCode() { return Launch().activeLanguageCode; }

const LanguageConfig* Globra::Config() {
    Shared& state = Launch();
    // Without a running world nothing is marked as loaded, so an early call returns null and a
    // later one still gets to load.
    if (!state.configLoaded && engine::World::HasCurrent()) {
        state.config = LanguageConfig::Load();
        state.configLoaded = true;
    }
    return state.config ? &*state.config : nullptr;
}

std::vector<Locale> Globra::ActiveLocales() {
    const LanguageConfig* config = Config();
    return config ? config->ActiveLocales() : std::vector<Locale>{};
}

std::optional<Font> Globra::SpecialFont() {
    const LanguageConfig* config = Config();
    // Fonts are filed by language name, so the active code is first turned into its locale.
    const Locale* locale = config ? config->FindLocaleByCode(ActiveLanguageCode()) : nullptr;
    if (!locale) return std::nullopt;
    return config->FontFor(locale->Name());
}

ILocalizeService* Globra::MainService() {
    Globra* globra = Instance();
    return globra ? globra->mainService_.get() : nullptr;
}

std::string Globra::DeviceLanguageCode() { return DeviceLanguage::Code(); }

const std::vector<BaseLocalizeHelper*>& Globra::ActiveHelpers() { return Launch().helpers; }

void Globra::RegisterHelper(BaseLocalizeHelper& helper) { Launch().helpers.push_back(&helper); }

// Does nothing when the helper is not listed, as when a new launch has already emptied the list.
void Globra::UnregisterHelper(BaseLocalizeHelper& helper) { std::erase(Launch().helpers, &helper); }

void Globra::InvokeLanguageChange(const std::string& languageCode) {
    Shared& state = Launch();
    if (languageCode == state.activeLanguageCode) return;
    // Recorded before the helpers load, so code that asks for the active language meanwhile gets
    // the new one.
    state.activeLanguageCode = languageCode;
    // A copy: a helper may be made or dropped while another one loads.
    for (BaseLocalizeHelper* helper : std::vector(state.helpers)) helper->Change(languageCode);
    if (ILocalizeService* service = MainService()) service->InvokeLanguageChangeWhenReady();
}

void Globra::InvokeLanguageChange() { OnLanguageChange.Invoke(ActiveLanguageCode()); }

bool Globra::ChangeLanguageByCode(const std::string& languageCode) {
    const LanguageConfig* config = Config();
    if (!config || !config->FindLocaleByCode(languageCode)) {
        Logger().Error("Cannot find a " + languageCode + " in existing locales.");
        return false;
    }
    InvokeLanguageChange(languageCode);
    return true;
}

// Needs a running world and a loaded config, which OnInitialize checks first. With nothing stored,
// a device code "pt" without a locale is swapped for the default "en" before any error is logged.
void Globra::InitializeDefault() {
    const LanguageConfig& config = *Config();
    const auto& prefs = engine::World::Current().prefs();
    std::string code;
    if (prefs.HasKey(BaseLocalizeHelper::kActiveLanguagePref)) {
        code = prefs.GetString(BaseLocalizeHelper::kActiveLanguagePref);
    } else {
        code = DeviceLanguageCode();
        if (!config.FindLocaleByCode(code)) code = config.DefaultLanguageCode;
    }
    // A stored code that is no longer a locale would leave no language at all.
    if (!ChangeLanguageByCode(code)) ChangeLanguageByCode(config.DefaultLanguageCode);
}

void Globra::OnInitialize(SetResult setResult) {
    if (initializing_ || IsReady()) return;
    initializing_ = true;
    if (!Config()) {
        Logger().Error("LanguageConfig does not exist.");
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    if (!mainService_) {
        Logger().Error("No localization service is set.");
        return setResult(Toolkin::InitializationResult::FailedToInitialize);
    }
    // Comes before the language choice, so that emptying the folder on a first launch cannot
    // remove files written while helpers load.
    LocalizationUtility::CheckRootDirectory();
    InitializeDefault();
    initializing_ = false;
    setResult(Toolkin::InitializationResult::Initialized);
}

}  // namespace BrenmoorGames::Localization
