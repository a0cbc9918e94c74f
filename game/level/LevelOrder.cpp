/*
 * Turns a level-order text into a LevelOrder, or into nothing plus a reason. The bare array is
 * wrapped in an object because the field reader fills `levels` by its member name.
 */
#include "game/level/LevelOrder.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "engine/platform/PlatformLog.h"

namespace game {

std::optional<LevelOrder> LevelOrder::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<LevelOrder> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // With exceptions switched off, bad syntax yields a discarded value, which the next line
    // tests.
    auto json = nlohmann::json::parse("{\"levels\":" + std::string(text) + "}", nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json["levels"].is_array()) return fail("not a JSON array");
    LevelOrder order;
    // Other members are ignored: the format lets tools carry their own data in entries.
    auto problems = engine::ReadFields(json, order, engine::UnknownMembers::Ignore);
    // Errors are looked for first, so a rejected text logs no warnings.
    for (const auto& problem : problems)
        if (problem.severity == engine::ReadSeverity::Error) return fail(problem.text);
    for (const auto& problem : problems) engine::LogWarning("LevelOrder", problem.text);
    return order;
}

}  // namespace game
