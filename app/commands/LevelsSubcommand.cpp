/*
 * Registers the level tools and passes their words, the packaged assets folder and the picture
 * folder to one function that carries out the action. The --assets option is bound to the
 * program's options, and the run function reads the folder back from the paths it is given.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"
#include "tools/levels/LevelsCommand.h"

namespace app {
namespace {

struct LevelsArguments {
    std::vector<std::string> action;
    // Stays empty without --out and is passed on like that for every action, not just for preview.
    std::filesystem::path previewOut;
};

}  // namespace

Subcommand AddLevelsSubcommand(CLI::App& cli, PlayOptions& options) {
    auto args = std::make_shared<LevelsArguments>();
    auto* command = cli.add_subcommand(
        "levels", "Level tools: check (every level order's ids have sound templates) | validate [ID...] (the solver "
                  "plays every template) | trace ID (what the solver sees and decides) | preview [ID...] --out DIR (a "
                  "picture of each template with the solver's route, and a contact sheet)");
    // Required, so the tool gets at least one word.
    command->add_option("action", args->action, "check | validate [ID...] | trace ID | preview [ID...]")->required();
    command->add_option("--out", args->previewOut, "Folder for the preview pictures");
    command->add_option("--assets", options.assetsDir, "Folder of the packaged resources")->check(CLI::ExistingDirectory);
    return {command, [args](CommandRun& run) {
                return tools::RunLevelsCommand(args->action, run.paths.packagedAssets, run.out, run.err, args->previewOut);
            }};
}

}  // namespace app
