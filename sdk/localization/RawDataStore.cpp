/*
 * Turns tab-separated sheets into the key-to-translations table in Data, and the store into JSON.
 * Import reads the files named in importPaths and passes each one's text to ImportSheet, which
 * maps header columns to language codes and then fills Data row by row. Problems are collected as
 * messages while the remaining input is still processed.
 */
#include "sdk/localization/RawDataStore.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/FileText.h"
#include "engine/io/Utf8.h"
#include "sdk/localization/CultureInfo.h"

namespace BrenmoorGames::Localization {
namespace {

// Empty parts are kept, so a cell's index is its column number: "a,,b" gives three parts and an
// empty text gives one. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Tabs are not stripped, so trimming the header row cannot shift its columns.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Writes each listed field with nlohmann's conversions of the member's type.
struct JsonFieldWriter {
    nlohmann::json& out;
    template <class T, class... Annotations>
    void Field(std::string_view name, const T& value, Annotations&&...) {
        // Annotations passed by a Describe method are ignored; only the name and value reach the
        // JSON.
        out[std::string(name)] = value;
    }
};

}  // namespace

std::vector<std::string> RawDataStore::Import() {
    std::vector<std::string> errors;
    std::vector<std::string> paths;
    for (std::string_view path : Split(importPaths, ','))
        if (!Trim(path).empty()) paths.emplace_back(Trim(path));
    // Returning before the clear keeps the existing Data when no path is named. Past this point
    // the old entries are gone, even if no file can be read.
    if (paths.empty()) return errors;

    Data.clear();
    for (const std::string& path : paths) {
        const engine::FileText text = engine::FileText::Read(path);
        if (!text.text) {
            errors.push_back(path + " cannot be read (" + text.problem + ").");
            continue;
        }
        ImportSheet(*text.text, errors, path);
    }
    return errors;
}

void RawDataStore::ImportSheet(std::string_view sheet, std::vector<std::string>& errors, std::string_view name) {
    // Checked before any row is taken: the asset is JSON, which holds UTF-8 only.
    if (auto bad = engine::Utf8::FirstInvalidByte(sheet)) {
        errors.push_back(std::string(name) + " is not UTF-8 text (byte " + std::to_string(*bad) + "); it is left out.");
        return;
    }
    std::vector<std::string_view> rows = Split(sheet, '\n');
    if (rows.empty()) return;

    std::map<std::size_t, std::string> columnCodes;  // column → language code
    std::set<std::string> seenCodes;
    std::vector<std::string_view> titles = Split(Trim(rows[0]), '\t');
    for (std::size_t column = 1; column < titles.size(); ++column) {
        std::string title(Trim(titles[column]));
        auto culture = CultureInfo::FromEnglishName(title);
        if (!culture) {
            errors.push_back(title + " title is not a valid language.");
        } else if (!seenCodes.insert(std::string(culture->code)).second) {
            errors.push_back(title + " title not unique.");
        } else {
            // Keyed by position, so a rejected title does not shift the columns after it: with
            // "key", "German", an unknown title and "German" again, only column 1 is kept, as
            // "de".
            columnCodes[column] = culture->code;
        }
    }

    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::string_view row = rows[r];
        // Only the line ending is removed here, because spaces inside a text cell are kept; the
        // key alone is trimmed.
        if (row.ends_with('\r')) row.remove_suffix(1);
        std::vector<std::string_view> cells = Split(row, '\t');
        std::string key(Trim(cells[0]));
        if (key.empty()) continue;  // blank lines
        if (Data.count(key)) {  // also across the sheets of one import
            errors.push_back(key + " key not unique.");
            continue;
        }
        // Creates the entry even if every cell turns out empty, so a later row with the same key
        // is still reported and the first one wins.
        auto& translations = Data[key];
        for (const auto& [column, code] : columnCodes)
            // An empty cell is an untranslated text: left out so lookups fall back.
            if (column < cells.size() && !cells[column].empty()) translations[code] = std::string(cells[column]);
    }
}

nlohmann::json RawDataStore::ToJson() {
    nlohmann::json out = nlohmann::json::object();
    JsonFieldWriter writer{out};
    Describe(writer);
    return out;
}

}  // namespace BrenmoorGames::Localization
