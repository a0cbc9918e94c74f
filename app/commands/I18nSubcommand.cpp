/*
 * Registers the translation command and hands its words on whole to the translation tool. Only an
 * empty list is refused here; how many words an action needs is left to the tool.
 */
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/commands/Subcommand.h"
#include "tools/i18n/I18nCommand.h"

namespace app {

Subcommand AddI18nSubcommand(CLI::App& cli, PlayOptions&) {
    auto args = std::make_shared<std::vector<std::string>>();
    auto* command = cli.add_subcommand("i18n", "Translation tools: import SHEET.tsv[,MORE.tsv] OUT.json");
    command->add_option("action", *args, "import SHEET.tsv OUT.json")->required();
    return {command, [args](CommandRun& run) { return tools::RunI18nCommand(*args, run.out, run.err); }};
}

}  // namespace app
