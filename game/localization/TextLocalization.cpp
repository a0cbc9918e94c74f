/*
 * Maps English language names to the localization service's locales and fills the variables of
 * translated texts. RestoreLanguage picks a language at boot; after that Translate looks a key up
 * in the loaded language and hands the result to ResolveVariables. The provider list is the one
 * state kept here, while language and texts are read from Globra on each call.
 */
#include "game/localization/TextLocalization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "game/localization/ILocalizationParamsProvider.h"
#include "sdk/localization/CultureInfo.h"
#include "sdk/localization/Globra.h"

namespace game {
namespace {
using BrenmoorGames::Localization::CultureInfo;
using BrenmoorGames::Localization::Globra;
using BrenmoorGames::Localization::Locale;

constexpr std::string_view kTag = "TextLocalization";
// What a first start falls back to when the device's language is not offered.
constexpr std::string_view kFallbackLanguage = "English";

// Null for an unknown name, for a locale that is known but not active, and while there is no
// configuration.
const Locale* OfferedLocale(std::string_view name) {
    const auto* config = Globra::Config();
    if (!config || name.empty()) return nullptr;
    const Locale* locale = config->FindLocaleByName(name);
    return locale && config->IsActive(*locale) ? locale : nullptr;
}

// The whole text must be a number that fits: "1" gives 1, while "", "1x", "-1" and an overflowing
// number give nothing.
std::optional<std::size_t> ArgumentIndex(std::string_view s) {
    std::size_t index = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), index);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return index;
}

// Letters, digits and underscores, not starting with a digit, so a number never counts as a name.
// The cast to unsigned char matters because the <cctype> functions are undefined for negative
// values, which UTF-8 bytes can be.
bool IsName(std::string_view s) {
    auto nameChar = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s.front())) && std::all_of(s.begin(), s.end(), nameChar);
}
}  // namespace

// Built on first use, so it exists however early a provider registers. The pointers are not owned:
// a provider must remove itself before it is destroyed.
std::vector<const ILocalizationParamsProvider*>& TextLocalization::Providers() {
    static std::vector<const ILocalizationParamsProvider*> providers;
    return providers;
}

std::string TextLocalization::CurrentLanguage() {
    const auto* service = Globra::MainService();
    if (!service) return {};
    auto culture = CultureInfo::FromCode(service->ActiveLanguage());
    return culture ? std::string(culture->englishName) : std::string();
}

// The name is checked against the offered locales first; the service itself switches by code. The
// result is also false when there is no Globra instance.
bool TextLocalization::SetCurrentLanguage(std::string_view name) {
    const Locale* locale = OfferedLocale(name);
    if (!locale) {
        engine::LogWarning(kTag, "\"" + std::string(name) + "\" is not an offered language.");
        return false;
    }
    Globra* globra = Globra::Instance();
    return globra && globra->ChangeLanguageByCode(locale->code);
}

std::string TextLocalization::DeviceLanguage() {
    auto culture = CultureInfo::FromCode(Globra::DeviceLanguageCode());
    return culture ? std::string(culture->englishName) : std::string();
}

bool TextLocalization::HasLanguage(std::string_view name) { return OfferedLocale(name) != nullptr; }

std::string TextLocalization::CurrentFont() {
    const auto* config = Globra::Config();
    const std::string language = CurrentLanguage();
    return config && !language.empty() ? config->FontFor(language).file : std::string();
}

// A stored language that is still offered is applied without writing the preferences. Otherwise a
// new choice is made and saved, so the next start finds it.
void TextLocalization::RestoreLanguage(engine::PlayerPrefs& prefs) {
    if (prefs.HasKey(kLanguagePref)) {
        const std::string stored = prefs.GetString(kLanguagePref);
        if (HasLanguage(stored)) {
            SetCurrentLanguage(stored);
            return;
        }
        // A language dropped by an update: choose afresh rather than keep naming it.
        engine::LogWarning(kTag, "the stored language \"" + stored + "\" is no longer offered");
    }
    const std::string device = DeviceLanguage();
    // An unknown device language arrives here as an empty name, which is not offered, and so leads
    // to the fallback.
    const std::string chosen = HasLanguage(device) ? device : std::string(kFallbackLanguage);
    SetCurrentLanguage(chosen);
    prefs.SetString(kLanguagePref, chosen);
    prefs.Save();
}

std::string TextLocalization::Translate(std::string_view key, std::span<const std::string> arguments) {
    std::string text;
    const auto* service = Globra::MainService();
    if (!service || !service->TryGet(key, text)) {
        engine::LogWarning(kTag, "no text for \"" + std::string(key) + "\" in the current language");
        return std::string(key);
    }
    return ResolveVariables(text, arguments);
}

// Copies the text piece by piece, replacing each closed brace pair. Inserted values are not
// scanned again, so a "{0}" inside an argument stays as it is.
std::string TextLocalization::ResolveVariables(std::string_view text, std::span<const std::string> arguments) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        // Without a further complete pair the rest is plain text, appended after the loop.
        if (close == std::string_view::npos) break;
        // For "{a{0}", open moves from 0 to 2, so "{a" is copied and the name is "0".
        open = text.rfind('{', close);  // "{a{0}": the variable is the innermost one
        out.append(text, i, open - i);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // With two arguments "{1}" is replaced, but "{5}" is out of range, is no name either, and
        // stays visible.
        if (auto index = ArgumentIndex(name); index && *index < arguments.size()) {
            out += arguments[*index];
        } else if (IsName(name)) {
            // The first non-empty answer wins. If there is none, nothing is written and the
            // variable disappears from the text.
            for (const auto* provider : Providers())
                if (std::string value = provider->GetParameterValue(name); !value.empty()) {
                    out += value;
                    break;
                }
        } else {
            // Not a variable (or an argument that was not given): shown as written.
            out.append(text, open, close - open + 1);
        }
        i = close + 1;
    }
    out.append(text, i);
    return out;
}

void TextLocalization::AddParamsProvider(const ILocalizationParamsProvider& provider) {
    auto& providers = Providers();
    // Enabling a component again must not list it twice.
    if (std::find(providers.begin(), providers.end(), &provider) == providers.end()) providers.push_back(&provider);
}

void TextLocalization::RemoveParamsProvider(const ILocalizationParamsProvider& provider) {
    std::erase(Providers(), &provider);
}

}  // namespace game
