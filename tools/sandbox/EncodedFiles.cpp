#include "tools/sandbox/EncodedFiles.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/io/FileText.h"

namespace tools {

namespace fs = std::filesystem;

std::shared_ptr<const EncodedFile> EncodedFiles::Get(const fs::path& file, ContentCoding wanted) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return nullptr;
    const auto modified = fs::last_write_time(file, error);
    if (error) return nullptr;
    // The clock's count may be negative (its epoch is not 1970's); the bits are what matter.
    const std::string version =
        fmt::format("{:x}-{:x}", size, static_cast<std::uint64_t>(modified.time_since_epoch().count()));
    const auto key = std::make_pair(file.string(), wanted);
    {
        std::lock_guard hold(lock_);
        auto found = files_.find(key);
        if (found != files_.end() && found->second.version == version) return found->second.file;
    }
    // Compressed outside the lock: the module and the data package are asked for together.
    engine::FileText text = engine::FileText::Read(file);
    if (!text.text) return nullptr;
    auto encoded = std::make_shared<EncodedFile>();
    if (wanted != ContentCoding::Identity) {
        encoded->bytes = Encode(wanted, *text.text);
        encoded->coding = wanted;
    }
    if (wanted == ContentCoding::Identity || encoded->bytes.size() >= text.text->size()) {
        encoded->bytes = std::move(*text.text);
        encoded->coding = ContentCoding::Identity;
    }
    const std::string_view name = CodingName(encoded->coding);
    encoded->etag = fmt::format("\"{}-{}\"", version, name.empty() ? "identity" : name);
    std::lock_guard hold(lock_);
    files_[key] = Kept{version, encoded};
    return encoded;
}

}  // namespace tools
