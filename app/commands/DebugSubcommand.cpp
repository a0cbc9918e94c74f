/*
 * Registers the debug command, which is a headless play with the debug dump switched on.
 */
#include <memory>

#include "app/Play.h"
#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "tools/debug/DebugCommand.h"

namespace app {

Subcommand AddDebugSubcommand(CLI::App& cli, PlayOptions& options) {
    auto debug = std::make_shared<tools::DebugOptions>();
    CLI::App* command = tools::AddDebugCommand(cli, *debug, options.dataDir);
    return {command, [debug](CommandRun& run) {
                run.options.headless = true;
                // Copied at run time, since the parsed frame count is not known while the command
                // is being registered.
                run.options.frames = debug->frames;
                run.options.debugDump = true;
                return Play(run.options, run.paths, run.out, run.err);
            }};
}

}  // namespace app
