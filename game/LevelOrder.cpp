/*
 * Reads a level order from a bare JSON array and reports the first problem through `error`, which
 * may be null.
 */
#include "game/LevelOrder.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"

namespace game {

std::optional<LevelOrder> LevelOrder::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<LevelOrder> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Wrapped as an object so that ReadFields finds a "levels" field; `false` turns parse
    // exceptions into a discarded value.
    auto json = nlohmann::json::parse("{\"levels\":" + std::string(text) + "}", nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json["levels"].is_array()) return fail("not a JSON array");
    LevelOrder order;
    auto problems = engine::ReadFields(json, order);
    if (!problems.empty()) return fail(problems.front());
    return order;
}

}  // namespace game
