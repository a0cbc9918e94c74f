#pragma once
// The page's files in the coding each request asked for, compressed once per version of a
// file (its size and modification time) and kept while that version lasts, so a reload does
// not compress the 14 MB module again. Safe to call from the server's threads at once.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tools/sandbox/ContentCoding.h"

namespace tools {

struct EncodedFile {
    std::string bytes;
    ContentCoding coding = ContentCoding::Identity;  // identity where compressing won nothing
    std::string etag;                                // quoted, different for each coding
};

class EncodedFiles {
public:
    /// `file` in `wanted`, or nullptr when it cannot be read.
    std::shared_ptr<const EncodedFile> Get(const std::filesystem::path& file, ContentCoding wanted);

private:
    struct Kept {
        std::string version;
        std::shared_ptr<const EncodedFile> file;
    };
    std::mutex lock_;
    std::map<std::pair<std::string, ContentCoding>, Kept> files_;
};

}  // namespace tools
