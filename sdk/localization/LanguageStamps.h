#pragma once
#include <map>
#include <string>

namespace BrenmoorGames::Localization {

/// The stamps of the translation files this build ships: language code → MD5 of
/// StreamingAssets/Languages/<code>.txt, computed when the build is configured.
struct LanguageStamps {
    static const std::map<std::string, std::string>& Built();
};

}  // namespace BrenmoorGames::Localization
