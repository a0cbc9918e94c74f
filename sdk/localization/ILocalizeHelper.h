#pragma once
#include <string>
#include <string_view>

namespace BrenmoorGames::Localization {

/// A source of translated texts in one active language.
class ILocalizeHelper {
public:
    virtual ~ILocalizeHelper() = default;

    virtual const std::string& ActiveLanguage() const = 0;
    /// Chooses the stored language, else the device's.
    virtual void InitializeDefault() = 0;
    /// The text of `key`, or `fallback` when there is none.
    virtual std::string Get(std::string_view key, std::string_view fallback) const = 0;
    virtual bool TryGet(std::string_view key, std::string& value) const = 0;
};

}  // namespace BrenmoorGames::Localization
