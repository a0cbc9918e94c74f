/*
 * Declares the sandbox subcommands on the command line and runs the local server until a signal
 * arrives. The run blocks the ending signals first, then starts the server, prints its address and
 * sleeps until a signal is taken. Log lines from server threads and the opening message share one
 * mutex, so they do not mix.
 */
#include "tools/sandbox/SandboxCommand.h"

#include <csignal>
#include <mutex>
#include <ostream>

#include <CLI/CLI.hpp>

#include "tools/sandbox/SandboxServer.h"

namespace tools {
namespace {

// While alive, SIGINT and SIGTERM wait for sigwait instead of ending the process; threads
// started meanwhile inherit that, so the signal always reaches the waiting thread.
class HeldSignals {
public:
    HeldSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        // The old mask is saved so that the destructor can put back exactly what was blocked
        // before, including signals this class did not touch.
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    void Wait() const {
        int signal = 0;
        // Either signal ends the wait; which one it was makes no difference to the caller.
        sigwait(&set_, &signal);
    }

private:
    sigset_t set_{}, previous_{};
};

}  // namespace

CLI::App* AddSandboxCommand(CLI::App& cli, SandboxOptions& options) {
    auto* sandbox = cli.add_subcommand(
        "sandbox", "Answer the game's HTTP endpoints from a folder: serve [--port P] [--root DIR]; then run the game "
                   "with --sandbox URL");
    sandbox->require_subcommand(1);
    auto* serve = sandbox->add_subcommand("serve", "Serve the folder on 127.0.0.1 until Ctrl-C");
    serve->add_option("--port", options.port, "Port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    serve->add_option("--root", options.root, "Folder to serve (default: the assets folder's Sandbox/)")
        ->check(CLI::ExistingDirectory);
    return sandbox;
}

int RunSandboxCommand(const SandboxOptions& options, const std::filesystem::path& assetsDir, std::ostream& out,
                      std::ostream& err) {
    const std::filesystem::path root = options.root.empty() ? assetsDir / "Sandbox" : std::filesystem::path(options.root);
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as a
    // missing folder.
    if (!std::filesystem::is_directory(root, error)) {
        err << "wrapling: sandbox: no folder " << root.string() << "\n";
        return 1;
    }
    // Must exist before the server starts its threads, as they take over the signal mask at
    // creation. Being declared first, it is also destroyed last, after those threads have ended.
    HeldSignals signals;
    // Declared before the server, whose callback uses it until its threads are joined.
    std::mutex outLock;
    SandboxServer server(root, [&](const std::string& line) {
        std::lock_guard lock(outLock);
        out << line << std::endl;
    });
    if (!server.Start(options.port)) {
        err << "wrapling: sandbox: cannot listen on 127.0.0.1:" << options.port << " (in use? try --port 0)\n";
        return 1;
    }
    {
        // The server already answers at this point, so a request may be logged at the same moment.
        // The printed address comes from the server because port 0 is replaced by the one actually
        // bound.
        std::lock_guard lock(outLock);
        out << "Serving " << root.string() << " at " << server.url() << "/ (Ctrl-C ends it)\n"
            << "Play against it: wrapling --sandbox " << server.url() << std::endl;
    }
    signals.Wait();
    server.Stop();
    return 0;
}

}  // namespace tools
