/*
 * Defines the "sandbox serve" command line and runs it. CLI11 writes the parsed values into the
 * caller's options, and the run call then checks the folder, starts a SandboxServer and blocks
 * until SIGINT or SIGTERM. Those signals have to be blocked before the server starts its threads.
 * Log lines from server threads and the banner go to one stream, so both take the same lock. In an
 * Emscripten build the run call only prints an error and returns 1.
 */
#include "tools/sandbox/SandboxCommand.h"

#include <csignal>
#include <mutex>
#include <ostream>

#include <CLI/CLI.hpp>

#if !defined(__EMSCRIPTEN__)
#include "tools/sandbox/SandboxServer.h"
#endif

namespace tools {
namespace {

// While alive, SIGINT and SIGTERM wait for sigwait instead of ending the process; threads
// started meanwhile inherit that, so the signal always reaches the waiting thread.
class HeldSignals {
public:
    // The caller's old mask is kept in previous_, so a signal that was blocked before stays
    // blocked afterwards.
    HeldSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // A signal that arrived between the constructor and this call is still pending, so sigwait
    // returns at once and a Ctrl-C during start-up is not lost.
    void Wait() const {
        int signal = 0;
        sigwait(&set_, &signal);
    }

private:
    sigset_t set_{}, previous_{};
};

}  // namespace

CLI::App* AddSandboxCommand(CLI::App& cli, SandboxOptions& options) {
    auto* sandbox = cli.add_subcommand(
        "sandbox", "Answer the game's HTTP endpoints from a folder: serve [--port P] [--root DIR] [--listen ADDRESS] [--page DIR]; then run the game "
                   "with --sandbox URL");
    sandbox->require_subcommand(1);
    auto* serve = sandbox->add_subcommand("serve", "Serve the folder (on 127.0.0.1 unless --listen says otherwise) until Ctrl-C");
    serve->add_option("--port", options.port, "Port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    serve->add_option("--root", options.root, "Folder to serve (default: the assets folder's Sandbox/)")
        ->check(CLI::ExistingDirectory);
    serve->add_option("--listen", options.listen,
                      "Address to listen on; another than loopback lets other machines (a phone on your network) "
                      "reach it")
        ->capture_default_str();
    serve->add_option("--page", options.page,
                      "Also serve the browser build from this folder (build/web), its page at /")
        ->check(CLI::ExistingDirectory);
    return sandbox;
}

#if defined(__EMSCRIPTEN__)
int RunSandboxCommand(const SandboxOptions&, const std::filesystem::path&, std::ostream&, std::ostream& err) {
    err << "wrapling: sandbox: a page cannot listen; the desktop program serves (scripts/web --serve)\n";
    return 1;
}
#else
int RunSandboxCommand(const SandboxOptions& options, const std::filesystem::path& assetsDir, std::ostream& out,
                      std::ostream& err) {
    const std::filesystem::path root = options.root.empty() ? assetsDir / "Sandbox" : std::filesystem::path(options.root);
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_directory(root, error)) {
        err << "wrapling: sandbox: no folder " << root.string() << "\n";
        return 1;
    }
    // Declared before the server so that it is destroyed after it: the server's thread is joined
    // while the signals are still held, on the failure return too.
    HeldSignals signals;
    std::mutex outLock;
    SandboxServer server(root, [&](const std::string& line) {
        std::lock_guard lock(outLock);
        out << line << std::endl;
    });
    if (!options.page.empty()) server.ServePage(options.page);
    if (!server.Start(options.port, options.listen)) {
        err << "wrapling: sandbox: cannot listen on " << options.listen << ":" << options.port
            << " (in use, or not an address of this machine? try --port 0)\n";
        return 1;
    }
    {
        // The server already answers here, so without the lock a request could log its line in the
        // middle of the banner.
        std::lock_guard lock(outLock);
        out << "Serving " << root.string() << " at " << server.url() << "/ (Ctrl-C ends it)\n"
            << "Play against it: wrapling --sandbox " << server.url() << "\n";
        if (!options.page.empty()) out << "Play in a browser: " << server.url() << "/\n";
        out << std::flush;
    }
    signals.Wait();
    server.Stop();
    return 0;
}

#endif

}  // namespace tools
