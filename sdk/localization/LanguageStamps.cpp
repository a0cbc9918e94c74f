/*
 * Builds the stamp map once, on the first call, from the entries in LanguageStamps.inc.
 */
#include "sdk/localization/LanguageStamps.h"

namespace BrenmoorGames::Localization {

const std::map<std::string, std::string>& LanguageStamps::Built() {
    static const std::map<std::string, std::string> stamps{
#include "LanguageStamps.inc"
    };
    return stamps;
}

}  // namespace BrenmoorGames::Localization
