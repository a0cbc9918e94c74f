#pragma once
// A tool that changes the data folder holds the game's lock while it does: a running game
// keeps its own copy of the state in memory and would overwrite the change at its next save.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/io/DataFolderLock.h"

namespace tools {

class WriteLock {
public:
    /// The lock, or nullopt after telling `err` (as "`tool`: …") why nothing is changed.
    static std::optional<WriteLock> Acquire(const std::filesystem::path& dataDir, std::string_view tool,
                                            std::ostream& err);

    WriteLock(WriteLock&& other) noexcept;
    WriteLock& operator=(WriteLock&&) = delete;
    WriteLock(const WriteLock&) = delete;
    ~WriteLock();

private:
    WriteLock(engine::DataFolderLock folder, int storeFd) : folder_(std::move(folder)), storeFd_(storeFd) {}

    engine::DataFolderLock folder_;
    // A game on a folder it cannot write locks the preferences file instead. Held until the
    // store is closed: closing a descriptor of that file would drop SQLite's own locks on it.
    int storeFd_;
};

}  // namespace tools
