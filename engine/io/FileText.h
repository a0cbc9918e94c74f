#pragma once
// Reading a whole file of the data or assets folder without surprises: a directory, a device
// or an unreadable file in its place is a reason given back, never an exception.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileText {
    std::optional<std::string> text;  // the contents, when the file could be read
    bool missing = false;             // nothing at the path: usually no problem at all
    std::string problem;              // why it could not be read ("it is a directory", …)

    /// Reads a regular file (following symbolic links) as it is on the disk.
    static FileText Read(const std::filesystem::path& file);
};

/// Moves `file` out of the way as "<file>.corrupt-<UTC time>" (numbered when that exists),
/// with the "-wal" and "-journal" files of a database beside it; the "-shm" file is removed.
/// A path with nothing at it moves only what is beside it. Returns the new path; throws
/// std::filesystem::filesystem_error when the file cannot be moved.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace engine
