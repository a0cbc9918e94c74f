#pragma once
// A data store filled from tab-separated sheets: a header row of "key" and English
// language names, then one row per key with a text per language column.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/localization/BaseDataStore.h"

namespace BrenmoorGames::Localization {

class RawDataStore : public BaseDataStore {
public:
    /// Comma-separated sheet files.
    std::string importPaths;

    template <class V>
    void Describe(V& v) {
        BaseDataStore::Describe(v);
        v.Field("importPaths", importPaths);
    }

    /// Replaces Data by the sheets of importPaths; nothing happens when it names none.
    /// Returns the problems found (bad or repeated titles and keys, unreadable files,
    /// sheets that are not UTF-8); the rows, columns and sheets they concern are left out.
    std::vector<std::string> Import();
    /// Adds the entries of one sheet's text to Data; a sheet that is not UTF-8 adds none.
    /// `name` names the sheet in the problems.
    void ImportSheet(std::string_view sheet, std::vector<std::string>& errors, std::string_view name = "the sheet");
    void Delete() { Data.clear(); }

    /// The asset's JSON form, as LoadAsset reads it back.
    nlohmann::json ToJson();
};

}  // namespace BrenmoorGames::Localization
