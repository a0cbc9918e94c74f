#pragma once
#include <string>
#include <string_view>

#include "sdk/core/vaultry/Value.h"

namespace BrenmoorGames::NimbraModule {

class BoundField;

class NimbraUtility {
public:
    /// The key, unless it is empty or white space; then asset name + "_" + field name.
    static std::string GetCacheId(std::string_view key, std::string_view assetName, std::string_view fieldName);
    static std::string GetCacheId(const BoundField& field);
    /// The field's current value as a cache value.
    static VaultryModule::Value ExtractValue(const BoundField& field);
    /// A value as the debug panel and the tools print it: primitives as text, strings
    /// as themselves, lists and maps as JSON.
    static std::string Describe(const VaultryModule::Value& value);
};

}  // namespace BrenmoorGames::NimbraModule
