/*
 * Registers the store command, which works on the encrypted stores in the player's data folder
 * without starting a play. Parsing only makes sure that an action is there. The words after it,
 * such as the store's ID, the key and a value like "long:12", reach the tool as they were typed.
 */
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"
#include "tools/store/StoreCommand.h"

namespace app {

Subcommand AddStoreSubcommand(CLI::App& cli, PlayOptions& options) {
    auto args = std::make_shared<std::vector<std::string>>();
    auto* command = cli.add_subcommand("store", "Look into or change the encrypted stores: list | show ID | set ID KEY "
                                                "TYPE:VALUE (TYPE is int, long, float, double, bool or str)");
    command->add_option("action", *args, "list | show ID | set ID KEY TYPE:VALUE")->required();
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    return {command, [args](CommandRun& run) {
                return tools::RunStoreCommand(*args, run.paths.persistentData, run.out, run.err);
            }};
}

}  // namespace app
