#pragma once
#include <string>
#include <string_view>

namespace game {

/// Supplies the values of named variables in translated texts, such as "{levelID}".
class ILocalizationParamsProvider {
public:
    virtual ~ILocalizationParamsProvider() = default;

    /// The variable's text; empty when this provider does not know the name.
    virtual std::string GetParameterValue(std::string_view name) const = 0;
};

}  // namespace game
