#pragma once
// The text form of a translation file: one "key = text" entry per line, UTF-8.
#include <cstddef>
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

    /// The longest text an entry may have, in bytes: a label is one line or a few, and the
    /// renderer draws nothing for a text far past that.
    static constexpr std::size_t kMaxTextBytes = 1024;

    /// Every entry of a file. A line with an empty text is skipped ("Empty translation: "),
    /// so is one with a text past kMaxTextBytes (an error naming `file` and the key), and
    /// of a key given twice the first entry is kept ("Duplicate key: "), both warned.
    static TranslationMap Parse(std::string_view text, Utilities::ILog& log, std::string_view file = "");
};

}  // namespace BrenmoorGames::Localization
