#pragma once
// Reading a whole file of the data or assets folder without surprises: a directory, a device
// or an unreadable file in its place is a reason given back, never an exception.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileText {
    std::optional<std::string> text;  // the contents, when the file could be read
    bool missing = false;             // nothing at the path: usually no problem at all
    std::string problem;              // why it could not be read ("it is a directory", …)

    /// Reads a regular file (following symbolic links) as it is on the disk.
    static FileText Read(const std::filesystem::path& file);
};

/// Writes `text` beside `file`, syncs it to the disk and renames it over `file`, so a crash
/// leaves either the old file or the new one, whole. False, with nothing left beside, when any
/// step fails.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view text);

/// Moves `file` out of the way as "<file>.corrupt-<UTC time>" (numbered when that exists),
/// with the "-wal" and "-journal" files of a database beside it; the "-shm" file is removed.
/// A path with nothing at it moves only what is beside it. Returns the new path; throws
/// std::filesystem::filesystem_error when the file cannot be moved.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace engine
