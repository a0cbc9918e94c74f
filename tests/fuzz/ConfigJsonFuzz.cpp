// Configuration assets come from packaged files and remote values: any JSON, or text that
// is not JSON, must read as errors, never as a crash.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "sdk/core/logging/LoggerConfig.h"
#include "FuzzRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    BrenmoorGames::Utilities::LoggerConfig config;
    engine::ReadFields(json, config);
    fuzzing::AdsSettings settings;
    engine::ReadFields(json, settings);
    return 0;
}
