/*
 * Registers the configuration command and runs its chosen action against the packaged assets
 * folder.
 */
#include <memory>
#include <string>

#include "app/ConfigCheck.h"
#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"

namespace app {

Subcommand AddConfigSubcommand(CLI::App& cli, PlayOptions& options) {
    // Shared with the run function, because the action is read after this function has returned.
    auto action = std::make_shared<std::string>();
    CLI::App* command = AddConfigCommand(cli, *action, options.assetsDir);
    return {command, [action](CommandRun& run) {
                return RunConfigCommand(*action, run.paths.packagedAssets, run.out, run.err);
            }};
}

}  // namespace app
