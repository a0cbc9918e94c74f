#include "game/hooks/CrossPromoPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"

namespace game {

std::optional<CrossPromoPrefsList> CrossPromoPrefsList::Parse(std::string_view arrayText, std::string& error) {
    // Read as the one member of an object, as the list's remote form has always been.
    const std::string wrapped = "{\"crossPromoPrefs\":" + std::string(arrayText) + "}";
    nlohmann::json parsed = nlohmann::json::parse(wrapped, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not a JSON array";
        return std::nullopt;
    }
    CrossPromoPrefsList list;
    for (const auto& problem : engine::ReadFields(parsed, list, engine::UnknownMembers::Ignore)) {
        if (problem.severity != engine::ReadSeverity::Error) continue;
        error = problem.text;
        return std::nullopt;
    }
    return list;
}

}  // namespace game
