/*
 * Converts a string map to and from two parallel arrays. Writing follows the map's key order, so
 * equal maps give equal text. Reading checks the shape, the lengths and then each entry, and stops
 * at the first error.
 */
#include "sdk/crosspromo/Models/SerializedMap.h"

namespace BrenmoorGames::HeraldaModule::Models {

nlohmann::json ToJson(const SerializedMap& map) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
    // A map of a→1 and b→2 gives m_keys ["a","b"] and m_values ["1","2"].
    return {{"m_keys", std::move(keys)}, {"m_values", std::move(values)}};
}

}  // namespace BrenmoorGames::HeraldaModule::Models

void engine::FieldCodec<BrenmoorGames::HeraldaModule::Models::SerializedMap>::Read(
    const nlohmann::json& j, BrenmoorGames::HeraldaModule::Models::SerializedMap& map, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object");
    auto keys = j.find("m_keys");
    auto values = j.find("m_values");
    if (keys == j.end() || values == j.end() || !keys->is_array() || !values->is_array())
        return ctx.Error("expected m_keys and m_values arrays");
    // Checked before the loop, which uses one index for both arrays.
    if (keys->size() != values->size()) return ctx.Error("m_keys and m_values differ in length");
    // Filled apart from the target, so an error leaves the caller's map unchanged.
    BrenmoorGames::HeraldaModule::Models::SerializedMap read;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& key = (*keys)[i];
        const nlohmann::json& value = (*values)[i];
        if (!key.is_string() || !value.is_string()) return ctx.Error("entries must be strings");
        // emplace keeps the first value and reports false for a repeated key, which is treated as
        // an error.
        if (!read.emplace(key.get<std::string>(), value.get<std::string>()).second)
            return ctx.Error("duplicate key " + key.get<std::string>());
    }
    map = std::move(read);
}
