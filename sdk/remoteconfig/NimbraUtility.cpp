/*
 * Gives the rest of the module one way to name a field's cache entry and to print a value.
 * Describe handles null and the primitives itself and passes the other types to AsJson, which
 * walks nested lists, maps and records recursively.
 */
#include "sdk/remoteconfig/NimbraUtility.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "sdk/remoteconfig/BoundField.h"

namespace BrenmoorGames::NimbraModule {
namespace {
using VaultryModule::Value;

// Each case dereferences get without a check, which relies on the type tag matching the type asked
// for; a new case has to keep the two in step.
nlohmann::json AsJson(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return *value.get<bool>();
        case Value::Type::Int32: return *value.get<std::int32_t>();
        case Value::Type::Int64: return *value.get<std::int64_t>();
        case Value::Type::Float: return *value.get<float>();
        case Value::Type::Double: return *value.get<double>();
        case Value::Type::String: return *value.get<std::string>();
        // A bare tick count, so its unit is that of the DateTime clock's period.
        case Value::Type::DateTimeValue: return value.get<VaultryModule::DateTime>()->time_since_epoch().count();
        case Value::Type::List: {
            // Created explicitly as an array, so that an empty list prints as [] and not as null;
            // the objects below are created the same way for {}.
            nlohmann::json list = nlohmann::json::array();
            for (const Value& item : *value.get<VaultryModule::ValueList>()) list.push_back(AsJson(item));
            return list;
        }
        case Value::Type::Map: {
            nlohmann::json object = nlohmann::json::object();
            for (const auto& [key, item] : *value.get<VaultryModule::ValueMap>()) object[key] = AsJson(item);
            return object;
        }
        case Value::Type::Record: {
            nlohmann::json object = nlohmann::json::object();
            for (const auto& field : value.get<VaultryModule::ValueRecord>()->fields) object[field.name] = AsJson(field.value);
            return object;
        }
    }
    return nullptr;
}
}  // namespace

// A usable key is returned untrimmed, and fields with the same key share one cache entry. A key of
// two spaces on asset "Shop" and field "price" gives "Shop_price".
std::string NimbraUtility::GetCacheId(std::string_view key, std::string_view assetName, std::string_view fieldName) {
    const bool blank = std::ranges::all_of(key, [](unsigned char c) { return std::isspace(c); });
    if (!blank) return std::string(key);
    return std::string(assetName) + "_" + std::string(fieldName);
}

std::string NimbraUtility::GetCacheId(const BoundField& field) {
    return GetCacheId(field.setting().key, field.assetName(), field.fieldName());
}

VaultryModule::Value NimbraUtility::ExtractValue(const BoundField& field) { return field.Extract(); }

std::string NimbraUtility::Describe(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null: return "null";
        case Value::Type::Bool: return *value.get<bool>() ? "True" : "False";
        case Value::Type::Int32: return std::to_string(*value.get<std::int32_t>());
        case Value::Type::Int64: return std::to_string(*value.get<std::int64_t>());
        // Formatted as a float, so 0.1f prints as 0.1; inside a list it is widened to double and
        // prints as 0.10000000149011612.
        case Value::Type::Float: return fmt::format("{}", *value.get<float>());
        case Value::Type::Double: return fmt::format("{}", *value.get<double>());
        case Value::Type::String: return *value.get<std::string>();
        default: return AsJson(value).dump();
    }
}

}  // namespace BrenmoorGames::NimbraModule
