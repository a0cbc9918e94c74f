#pragma once
// The game's texts: the current language by its English name ("German"), and translated
// texts with their variables, read from the localization service's loaded language.
// Main thread only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PlayerPrefs;
}

namespace game {

class ILocalizationParamsProvider;

class TextLocalization {
public:
    /// The preference naming the player's language, written at the first start.
    static constexpr const char* kLanguagePref = "Lingo Language";

    /// The language whose texts are loaded; empty before one is.
    static std::string CurrentLanguage();
    /// Makes the offered language `name` current; false (with a warning) for any other.
    static bool SetCurrentLanguage(std::string_view name);
    /// The device's language, empty when the locale table does not know it.
    static std::string DeviceLanguage();
    /// Whether `name` is one of the languages offered.
    static bool HasLanguage(std::string_view name);
    /// The font file of the current language; empty for the backend's default font.
    static std::string CurrentFont();

    /// The boot's language step: the stored language when it is still offered, else the
    /// device's when offered, else English; made current and stored.
    static void RestoreLanguage(engine::PlayerPrefs& prefs);

    /// The text of `key` in the current language, with "{0}", "{1}"... replaced by
    /// `arguments` and "{name}" by the first provider that knows it (empty when none
    /// does). A key without a text yields the key itself, so it shows where it is missing.
    static std::string Translate(std::string_view key, std::span<const std::string> arguments = {});
    /// Replaces the variables of an already translated `text`, as Translate does.
    static std::string ResolveVariables(std::string_view text, std::span<const std::string> arguments);

    /// Providers are asked in the order they were added; each is added once.
    static void AddParamsProvider(const ILocalizationParamsProvider& provider);
    static void RemoveParamsProvider(const ILocalizationParamsProvider& provider);

private:
    static std::vector<const ILocalizationParamsProvider*>& Providers();
};

}  // namespace game
