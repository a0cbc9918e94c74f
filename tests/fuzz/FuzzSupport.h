#pragma once
// What the targets share: the packaged assets the readers resolve against, and a log kept
// off stderr (every rejected input logs a line, and millions of lines slow the run).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "engine/platform/PlatformLog.h"

namespace fuzzing {

inline std::filesystem::path AssetsDir() {
    const char* dir = std::getenv("WRAPLING_ASSETS");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(WRAPLING_FUZZ_ASSETS_DIR);
}

inline void QuietLog() { engine::PlatformLog::SetConsoleSeverity(engine::LogSeverity::Fatal); }

/// A scratch folder of this process, removed when it exits.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& base, std::string_view name)
        : path_(base / (std::string(name) + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
