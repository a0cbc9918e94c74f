#pragma once
// Translations kept in a configuration asset: key → (language code → text).
#include <map>
#include <string>

namespace BrenmoorGames::Localization {

class BaseDataStore {
public:
    using Translations = std::map<std::string, std::string>;  // language code → text

    virtual ~BaseDataStore() = default;

    std::map<std::string, Translations> Data;

    template <class V>
    void Describe(V& v) {
        v.Field("Data", Data);
    }
};

}  // namespace BrenmoorGames::Localization
