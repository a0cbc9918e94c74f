#pragma once
#include <string>

namespace BrenmoorGames::Localization {

/// A supported language: its code, and its culture's English name as the language name.
struct Locale {
    std::string code;  // "de"

    /// "German"; empty when the locale table has no culture for the code.
    std::string Name() const;

    bool operator==(const Locale&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("code", code);
    }
};

}  // namespace BrenmoorGames::Localization
