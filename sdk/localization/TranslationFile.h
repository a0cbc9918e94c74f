#pragma once
// The text form of a translation file: one "key = text" entry per line, UTF-8.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace BrenmoorGames::Utilities {
class ILog;
}

namespace BrenmoorGames::Localization {

using TranslationMap = std::map<std::string, std::string, std::less<>>;

struct TranslationLine {
    std::string key;
    std::string text;
};

class TranslationFile {
public:
    /// The key is what comes before the character preceding the first "=", the text what
    /// comes after the character following it. Lines without "=" or starting with it hold
    /// no entry.
    static std::optional<TranslationLine> ParseLine(std::string_view line);

    /// Every entry of a file. A line with an empty text is skipped ("Empty translation: "),
    /// and of a key given twice the first entry is kept ("Duplicate key: "), both warned.
    static TranslationMap Parse(std::string_view text, Utilities::ILog& log);
};

}  // namespace BrenmoorGames::Localization
