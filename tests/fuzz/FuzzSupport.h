#pragma once
// What the targets share: the packaged assets the readers resolve against, and a log kept
// off stderr (every rejected input logs a line, and millions of lines slow the run).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/platform/PlatformLog.h"

namespace fuzzing {

inline std::filesystem::path AssetsDir() {
    const char* dir = std::getenv("WRAPLING_ASSETS");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(WRAPLING_FUZZ_ASSETS_DIR);
}

inline void QuietLog() { engine::PlatformLog::SetConsoleSeverity(engine::LogSeverity::Fatal); }

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
