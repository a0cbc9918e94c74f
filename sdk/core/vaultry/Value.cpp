/*
 * Supplies field lookup and comparison for records, and printable names for value types.
 */
#include "sdk/core/vaultry/Value.h"

#include <algorithm>

namespace BrenmoorGames::VaultryModule {

// A linear scan: with duplicate names the first field wins. The pointer refers into fields and
// dies when that vector reallocates.
const Value* ValueRecord::Find(std::string_view name) const {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const RecordField& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &it->value;
}

// Defaulted here because RecordField is still incomplete where the header declares it. Field order
// counts in the comparison.
bool ValueRecord::operator==(const ValueRecord& other) const = default;

std::string_view TypeName(Value::Type type) {
    switch (type) {
        case Value::Type::Null: return "null";
        case Value::Type::Bool: return "bool";
        case Value::Type::Int32: return "int32";
        case Value::Type::Int64: return "int64";
        case Value::Type::Float: return "float";
        case Value::Type::Double: return "double";
        case Value::Type::String: return "string";
        case Value::Type::DateTimeValue: return "datetime";
        case Value::Type::List: return "list";
        case Value::Type::Map: return "map";
        case Value::Type::Record: return "record";
    }
    // Reached only by a number outside the enumerators.
    return "unknown";
}

}  // namespace BrenmoorGames::VaultryModule
