/*
 * Registers the remote settings command. Its action goes to the tool as plain words, while the
 * folders and the settings of the substitutes are gathered into one options value when the command
 * runs. The folder options are bound to the program's options and come back through the run's
 * paths.
 */
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"
#include "app/RemoteTool.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"

namespace app {

Subcommand AddRemoteSubcommand(CLI::App& cli, PlayOptions& options) {
    auto args = std::make_shared<std::vector<std::string>>();
    auto* command = cli.add_subcommand(
        "remote", "Remote settings: list (every bound key with its provider, default, cached and active remote value) "
                  "| fetch (one fetch against the configured template, printing what changed)");
    command->add_option("action", *args, "list | fetch")->required();
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    command->add_option("--assets", options.assetsDir, "Folder of the packaged resources")->check(CLI::ExistingDirectory);
    command->add_option("--sandbox", options.sandbox, "Fetch from this sandbox server (e.g. http://127.0.0.1:8080)");
    return {command, [args](CommandRun& run) {
                // The values are matched by position, so their order must follow the member order
                // of RemoteToolOptions: data folder, assets folder, overlay, seed.
                const RemoteToolOptions tool{run.paths.persistentData, run.paths.packagedAssets,
                                             run.options.outsideOverlay, run.options.seed};
                return RunRemoteTool(*args, tool, run.out, run.err);
            }};
}

}  // namespace app
