#pragma once
// Configuration assets: packaged JSON read through the type's field list.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

/// The asset at `path` ("Config/LoggerConfig"), or nullopt when it is missing or not JSON.
/// Fields with bad values keep their defaults; every problem is logged with its field path,
/// members no field names as warnings.
template <Describable T>
std::optional<T> LoadAsset(const Resources& resources, std::string_view path) {
    auto text = resources.LoadText(path);
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        LogError("Assets", "\"" + std::string(path) + "\" is not valid JSON");
        return std::nullopt;
    }
    T asset{};
    for (const auto& problem : ReadFields(json, asset)) LogReadProblem("Assets", std::string(path) + ": " + problem.text, problem.severity);
    return asset;
}

/// The same from the running world's packaged resources; nullopt when no world runs.
template <Describable T>
std::optional<T> LoadAsset(std::string_view path) {
    if (!World::HasCurrent()) return std::nullopt;
    return LoadAsset<T>(World::Current().resources(), path);
}

}  // namespace engine
