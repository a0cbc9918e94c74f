#pragma once
// Store values typed on the command line: the preferences tool's "int:", "float:" and
// "str:" plus "bool:true|false", "double:N" and "long:N".
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/vaultry/Value.h"

namespace tools {

struct StoreValue {
    std::optional<BrenmoorGames::VaultryModule::Value> value;
    std::string error;  // one line, when value is empty
};
StoreValue ParseStoreValue(std::string_view argument);

}  // namespace tools
