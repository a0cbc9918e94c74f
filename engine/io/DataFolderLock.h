#pragma once
// One game per data folder: an exclusive advisory lock held for as long as the game runs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "wrapling.lock";

    /// Locks "wrapling.lock" in `folder`, or `fallback` itself (the preferences file) where
    /// the folder cannot be written. Nullopt with `error` set when another process holds the
    /// lock or nothing could be locked. The lock ends with the object or the process.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 const std::filesystem::path& fallback, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    /// Nothing to lock: a read-only folder without a preferences file keeps nothing anyway.
    static DataFolderLock None() { return DataFolderLock(-1); }

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
