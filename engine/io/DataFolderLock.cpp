#include "engine/io/DataFolderLock.h"

// In the browser build the page itself keeps a second tab from starting (browser/TabLock.js).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// flock, not fcntl: SQLite's own fcntl locks on the same file are left untouched.
bool TryLock(int fd) {
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK; only a call interrupted
    // by a signal is repeated.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return false;
    return true;
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      const std::filesystem::path& fallback, std::string& error) {
    // A failure here needs no report of its own, since the open below then fails and leads to the
    // fallback.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    std::filesystem::path locked = file;
    if (fd < 0) {
        if (!std::filesystem::exists(fallback, ignored)) return None();
        fd = open(fallback.c_str(), O_RDONLY | O_CLOEXEC);
        locked = fallback;
    }
    if (fd < 0) {
        error = "cannot open " + locked.string() + " to lock it: " + std::strerror(errno);
        return std::nullopt;
    }
    if (!TryLock(fd)) {
        // Saved first because close may change errno.
        const int why = errno;
        close(fd);
        error = why == EWOULDBLOCK
                    ? "another game is already running on the data folder " + folder.string() + " (it holds " +
                          locked.string() + "); close it first, or pick another --data-dir"
                    : "cannot lock " + locked.string() + ": " + std::strerror(why);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this check a self-move would close the descriptor and lose the lock.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Outlives the store: closing a descriptor of the preferences file drops SQLite's locks on it.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine
