/*
 * Reads whole files, replaces them by way of a synced temporary, and moves them aside under a
 * timestamped name. The three operations share no state. Read() and WriteFileDurably() report file
 * errors in what they return, while SetAside() lets a failed rename of the main file throw.
 */
#include "engine/io/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory";
    if (S_ISFIFO(mode)) return "it is a pipe";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is a device, not a file";
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

FileText FileText::Read(const std::filesystem::path& file) {
    FileText result;
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can exist there either.
        result.missing = errno == ENOENT || errno == ENOTDIR;
        result.problem = "it cannot be reached: " + std::string(std::strerror(errno));
        return result;
    }
    // Checked before opening: opening a pipe would wait for a writer.
    if (!S_ISREG(info.st_mode)) {
        result.problem = KindOf(info.st_mode);
        return result;
    }
    // O_NONBLOCK keeps this from hanging if a pipe took the file's place after the check above.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.problem = "it cannot be opened: " + std::string(std::strerror(errno));
        return result;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // swapped since the first look
        result.problem = S_ISREG(info.st_mode) ? "it cannot be examined" : KindOf(info.st_mode);
        close(fd);
        return result;
    }
    std::string text;
    // The size is only a hint; the loop reads until end of file, even if the length has changed.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.problem = "it cannot be read: " + std::string(std::strerror(errno));
            close(fd);
            return result;
        }
    }
    close(fd);
    result.text = std::move(text);
    return result;
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code ignored;
    // A second call within the same second gets "-1" appended, a third "-2".
    for (int n = 1; std::filesystem::exists(aside, ignored); ++n) aside = base + "-" + std::to_string(n);
    // symlink_status looks at the link itself, so a dangling link is moved too.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ignored)))
        std::filesystem::rename(file, aside);  // throws: better to stop than to overwrite
    // SQLite finds these files by the database's name plus the suffix, so they must follow its new
    // name.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path sidecar = file.string() + suffix;
        if (std::filesystem::exists(sidecar, ignored)) std::filesystem::rename(sidecar, aside.string() + suffix, ignored);
    }
    std::filesystem::remove(file.string() + "-shm", ignored);
    return aside;
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path written = file.string() + ".new";
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // A write may take fewer bytes than asked, so each pass resumes at `done`.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // Must precede the rename, or a crash could leave the final name on incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failed step.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(written, file, error);
    if (ok && !error) return true;
    std::filesystem::remove(written, error);
    return false;
}

}  // namespace engine
