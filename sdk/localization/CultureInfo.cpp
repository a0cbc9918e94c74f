/*
 * Holds a fixed table of languages and answers lookups by code or by English name with a linear
 * scan.
 */
#include "sdk/localization/CultureInfo.h"

#include <algorithm>
#include <array>

namespace BrenmoorGames::Localization {
namespace {
// The size must match the rows: too many do not compile, too few leave blank entries at the end.
// The views point at string literals, so copies of an entry stay valid for the whole run.
constexpr std::array<CultureInfo, 30> kCultures{{
    {"en", "English"},    {"zh", "Chinese"},   {"hi", "Hindi"},      {"es", "Spanish"},   {"fr", "French"},
    {"ar", "Arabic"},     {"bn", "Bengali"},   {"pt", "Portuguese"}, {"ru", "Russian"},   {"ur", "Urdu"},
    {"id", "Indonesian"}, {"de", "German"},    {"ja", "Japanese"},   {"sw", "Swahili"},  {"mr", "Marathi"},
    {"te", "Telugu"},     {"tr", "Turkish"},   {"ta", "Tamil"},      {"vi", "Vietnamese"}, {"ko", "Korean"},
    {"it", "Italian"},    {"fa", "Persian"},   {"pl", "Polish"},     {"uk", "Ukrainian"}, {"nl", "Dutch"},
    {"th", "Thai"},       {"ms", "Malay"},     {"ro", "Romanian"},   {"el", "Greek"},    {"sv", "Swedish"},
}};

template <class Pred>
std::optional<CultureInfo> FindIf(Pred pred) {
    auto it = std::find_if(kCultures.begin(), kCultures.end(), pred);
    if (it == kCultures.end()) return std::nullopt;
    return *it;
}
}  // namespace

std::span<const CultureInfo> CultureInfo::All() { return kCultures; }

std::optional<CultureInfo> CultureInfo::FromCode(std::string_view code) {
    // The match is exact and case-sensitive: "de" is found, while "DE" and "de-AT" give nullopt.
    return FindIf([&](const CultureInfo& c) { return c.code == code; });
}

std::optional<CultureInfo> CultureInfo::FromEnglishName(std::string_view englishName) {
    // Equally exact, so "German" is found and "german" is not.
    return FindIf([&](const CultureInfo& c) { return c.englishName == englishName; });
}

}  // namespace BrenmoorGames::Localization
