/*
 * Looks the name up from the code on each call, so no stored name can go stale.
 */
#include "sdk/localization/Locale.h"

#include "sdk/localization/CultureInfo.h"

namespace BrenmoorGames::Localization {

std::string Locale::Name() const {
    auto culture = CultureInfo::FromCode(code);
    return culture ? std::string(culture->englishName) : std::string();
}

}  // namespace BrenmoorGames::Localization
