#pragma once
// The real `wrapling` program in a child process (tests that need a kill, a signal or a
// read-only folder). Its output goes to a file that Output() reads.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

class ChildProgram {
public:
    /// Exit code of a child that could not make `readOnlyFolder` read-only.
    static constexpr int kCannotMount = 77;

    struct Options {
        std::filesystem::path output;  // stdout and stderr together
        /// Made read-only for the child alone (a private mount namespace); file modes would not
        /// stop a root user.
        std::optional<std::filesystem::path> readOnlyFolder = std::nullopt;
    };

    ChildProgram(const std::filesystem::path& program, std::vector<std::string> args, const Options& options)
        : output_(options.output) {
        args.insert(args.begin(), program.string());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string folder = options.readOnlyFolder ? options.readOnlyFolder->string() : std::string();
        pid_ = fork();
        if (pid_ != 0) return;
        // Child: only async-signal-safe calls until exec.
        int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (!folder.empty() &&
            (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
            _exit(kCannotMount);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~ChildProgram() {
        if (pid_ > 0) Kill();
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    /// Ends the child with SIGKILL; true when it was still running and died of it.
    bool Kill() {
        kill(pid_, SIGKILL);
        int status = Wait();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    /// Waits for the child to end by itself; its exit code, or -1 when a signal ended it.
    int ExitCode() {
        int status = Wait();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(output_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

    std::filesystem::path output_;
    pid_t pid_ = -1;
};

}  // namespace testsupport
