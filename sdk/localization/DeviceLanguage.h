#pragma once
// The device's language as the desktop states it in the locale environment. In the browser
// build the runtime sets LANG from the browser's first preferred language ("de-CH" becomes
// "de_CH.UTF-8"), so the same reading serves there.
#include <functional>
#include <string>
#include <string_view>

namespace BrenmoorGames::Localization {

class DeviceLanguage {
public:
    /// Reads one environment variable; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    /// The language code of the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that names
    /// a language ("de_DE.UTF-8" gives "de"); empty when none does (unset, "C", "POSIX").
    static std::string Code(const Environment& environment);
    /// The same from the process environment.
    static std::string Code();

    /// "pt_BR.UTF-8@euro" → "pt"; "C", "POSIX" and malformed names → empty.
    static std::string CodeFromLocaleName(std::string_view localeName);
};

}  // namespace BrenmoorGames::Localization
