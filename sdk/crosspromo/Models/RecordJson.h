/*
 * Parsing gives a complete record or none, never a partly filled one. Writing accepts records made
 * of SerializedMap fields, because the writer takes no other type.
 */
#pragma once
// Reading and writing the stored records (ModuleData, LocalCache) through their field lists.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "sdk/crosspromo/Models/SerializedMap.h"

namespace BrenmoorGames::HeraldaModule::Models {

template <engine::Describable T>
std::optional<T> ParseRecord(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    T record;
    // Unknown members and problems milder than an error are tolerated; the first error rejects the
    // whole record.
    for (const engine::ReadProblem& problem : engine::ReadFields(parsed, record, engine::UnknownMembers::Ignore)) {
        if (problem.severity != engine::ReadSeverity::Error) continue;
        error = problem.text;
        return std::nullopt;
    }
    return record;
}

template <engine::Describable T>
std::string WriteRecord(const T& record) {
    SerializedMapWriter writer;
    // Describe is not const because reading fills fields through it too.
    const_cast<T&>(record).Describe(writer);  // the writer only reads
    return writer.Take();
}

}  // namespace BrenmoorGames::HeraldaModule::Models
