/*
 * Reads translation files of "key = text" lines into a map. Parse cuts the text into lines, lets
 * ParseLine split each one, and leaves out entries that are empty, too long or repeated, with a
 * log message for each.
 */
#include "sdk/localization/TranslationFile.h"

#include <string>

#include "sdk/core/logging/ILog.h"

namespace BrenmoorGames::Localization {

// For "ok = Yes" the sign is at 3, so the key is the first 2 characters and the text starts at 5.
// The first "=" splits, so a text may contain more of them.
std::optional<TranslationLine> TranslationFile::ParseLine(std::string_view line) {
    std::size_t equals = line.find('=');
    // A sign at 0 would make the key length below wrap around.
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    std::size_t textStart = equals + 2;
    return TranslationLine{std::string(line.substr(0, equals - 1)),
                           textStart < line.size() ? std::string(line.substr(textStart)) : std::string()};
}

TranslationMap TranslationFile::Parse(std::string_view text, Utilities::ILog& log, std::string_view file) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first key.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    TranslationMap entries;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Takes the line end too, so the loop advances even on blank lines.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // files saved with Windows line ends

        auto entry = ParseLine(line);
        if (!entry) continue;
        if (entry->text.empty()) {
            log.Warn("Empty translation: " + std::string(line));
            continue;
        }
        // Counts bytes, not characters; a text of exactly the limit is kept.
        if (entry->text.size() > kMaxTextBytes) {
            log.Error("Translation too long: " + entry->key + " in " + std::string(file.empty() ? "the file" : file) +
                      " has " + std::to_string(entry->text.size()) + " bytes, more than the " +
                      std::to_string(kMaxTextBytes) + " a text may have; the key is shown instead.");
            continue;
        }
        if (!entries.emplace(entry->key, std::move(entry->text)).second)
            log.Warn("Duplicate key: " + entry->key + ", the first entry is kept.");
    }
    return entries;
}

}  // namespace BrenmoorGames::Localization
