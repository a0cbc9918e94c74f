/*
 * Registers the preferences command, which works on the player's data folder without starting a
 * play. Its words are collected as plain text, so the action, key and typed value, as in "set
 * coins int:5", are left for the tool to interpret. The required option refuses a command without
 * an action.
 */
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"
#include "tools/prefs/PrefsCommand.h"

namespace app {

Subcommand AddPrefsSubcommand(CLI::App& cli, PlayOptions& options) {
    auto args = std::make_shared<std::vector<std::string>>();
    auto* command = cli.add_subcommand("prefs", "Look into or change the preferences store: list | get KEY | set KEY "
                                                "TYPE:VALUE | delete KEY (TYPE is int, float or str)");
    command->add_option("action", *args, "list | get KEY | set KEY TYPE:VALUE | delete KEY")->required();
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    return {command, [args](CommandRun& run) {
                return tools::RunPrefsCommand(*args, run.paths.persistentData, run.out, run.err);
            }};
}

}  // namespace app
