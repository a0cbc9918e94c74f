/*
 * Registers the sandbox command and runs it on the packaged assets folder, keeping its parsed
 * options alive until then through a shared pointer.
 */
#include <memory>

#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"
#include "tools/sandbox/SandboxCommand.h"

namespace app {

Subcommand AddSandboxSubcommand(CLI::App& cli, PlayOptions&) {
    auto sandbox = std::make_shared<tools::SandboxOptions>();
    CLI::App* command = tools::AddSandboxCommand(cli, *sandbox);
    return {command, [sandbox](CommandRun& run) {
                return tools::RunSandboxCommand(*sandbox, run.paths.packagedAssets, run.out, run.err);
            }};
}

}  // namespace app
