#pragma once
// A field's value as JSON, written through the same field list that reads it back
// (engine::ReadValue), so a JSON-travelling remote setting round-trips.
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"

namespace BrenmoorGames::NimbraModule {

template <class T>
nlohmann::json ToJson(const T& value);

/// Visits a field list and writes each field as a member of one object.
class JsonFieldWriter {
public:
    template <class T, class... Annotations>
    void Field(std::string_view name, T& value, Annotations&&...) {
        object_[std::string(name)] = ToJson(value);
    }
    nlohmann::json Take() { return std::move(object_); }

private:
    nlohmann::json object_ = nlohmann::json::object();
};

template <class T>
nlohmann::json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (engine::Describable<T>) {
        JsonFieldWriter writer;
        const_cast<T&>(value).Describe(writer);  // the writer only reads
        return writer.Take();
    } else if constexpr (requires { typename T::value_type; value.begin(); } && !requires { typename T::mapped_type; }) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : value) list.push_back(ToJson(item));
        return list;
    } else if constexpr (requires { typename T::mapped_type; }) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value) object[key] = ToJson(item);
        return object;
    } else if constexpr (requires { value.has_value(); *value; }) {
        return value ? ToJson(*value) : nlohmann::json();
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

}  // namespace BrenmoorGames::NimbraModule
