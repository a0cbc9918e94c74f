#pragma once
// A string map in the two-array JSON form the stored records use:
// {"m_keys": [...], "m_values": [...]}, the key and value at one index belonging together.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"

namespace BrenmoorGames::HeraldaModule::Models {

struct SerializedMap : std::map<std::string, std::string> {
    using std::map<std::string, std::string>::map;
};

nlohmann::json ToJson(const SerializedMap& map);

/// Writes a record whose fields are all SerializedMaps as one JSON line.
class SerializedMapWriter {
public:
    void Field(std::string_view name, const SerializedMap& map) { object_[std::string(name)] = ToJson(map); }
    std::string Take() const { return object_.dump(); }

private:
    nlohmann::json object_ = nlohmann::json::object();
};

}  // namespace BrenmoorGames::HeraldaModule::Models

template <>
struct engine::FieldCodec<BrenmoorGames::HeraldaModule::Models::SerializedMap> {
    static void Read(const nlohmann::json& j, BrenmoorGames::HeraldaModule::Models::SerializedMap& map,
                     ReadContext& ctx);
};
