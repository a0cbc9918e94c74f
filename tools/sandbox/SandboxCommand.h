#pragma once
// The tester command "sandbox serve": answers the game's HTTP endpoints from a folder, for
// runs with --sandbox URL.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace tools {

struct SandboxOptions {
    int port = 8080;
    std::string root;  // empty: the assets folder's Sandbox/
    std::string listen = "127.0.0.1";
    std::string page;  // the browser build's folder (build/web), served alongside; empty: none
};

/// Adds "sandbox serve [--port P] [--root DIR] [--listen ADDRESS] [--page DIR]" to `cli`, filling `options`; returns the
/// subcommand, parsed() once it was given.
CLI::App* AddSandboxCommand(CLI::App& cli, SandboxOptions& options);

/// Serves until Ctrl-C (SIGINT) or SIGTERM. Returns 0 then, 1 when the folder is missing or
/// the port cannot be had.
int RunSandboxCommand(const SandboxOptions& options, const std::filesystem::path& assetsDir, std::ostream& out,
                      std::ostream& err);

}  // namespace tools
