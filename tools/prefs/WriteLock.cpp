/*
 * Takes two locks in turn, the data folder's and then an flock on the preferences file, and hands
 * both to one object that releases them when destroyed, so a game holding either one keeps the
 * tool from going on.
 */
#include "tools/prefs/WriteLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "engine/io/PlayerPrefs.h"

namespace tools {

std::optional<WriteLock> WriteLock::Acquire(const std::filesystem::path& dataDir, std::string_view tool,
                                            std::ostream& err) {
    const std::filesystem::path store = dataDir / engine::PlayerPrefs::kFileName;
    std::string error;
    auto folder = engine::DataFolderLock::Acquire(dataDir, store, error);
    if (!folder) {
        err << tool << ": nothing was changed: " << error << "\n";
        return std::nullopt;
    }
    // A file that cannot be opened, for instance because it does not exist yet, leaves fd
    // negative, and the folder's lock alone is held.
    const int fd = open(store.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        int locked;
        // LOCK_NB makes a lock held elsewhere fail at once instead of waiting; a call interrupted
        // by a signal is simply repeated.
        while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0 && errno == EWOULDBLOCK) {
            close(fd);
            err << tool << ": nothing was changed: another game is already running on the data folder "
                << dataDir.string() << " (it holds " << store.string() << "); close it first\n";
            return std::nullopt;
        }
    }
    return WriteLock(std::move(*folder), fd);
}

// The moved-from object is left with -1, so its destructor does not close the descriptor the new
// one now holds.
WriteLock::WriteLock(WriteLock&& other) noexcept
    : folder_(std::move(other.folder_)), storeFd_(std::exchange(other.storeFd_, -1)) {}

WriteLock::~WriteLock() {
    if (storeFd_ >= 0) close(storeFd_);
}

}  // namespace tools
