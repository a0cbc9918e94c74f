/*
 * Calls every registration function in turn and collects the results.
 */
#include "app/commands/Subcommand.h"

namespace app {

std::vector<Subcommand> AddSubcommands(CLI::App& cli, PlayOptions& options) {
    std::vector<Subcommand> subcommands;
    // The list compiles only while all the functions share one signature, even those that ignore
    // the options.
    for (auto add : {AddPrefsSubcommand, AddStoreSubcommand, AddLevelsSubcommand, AddRemoteSubcommand,
                     AddEventsSubcommand, AddAdsSubcommand, AddI18nSubcommand, AddNotificationsSubcommand,
                     AddSandboxSubcommand, AddDebugSubcommand, AddConfigSubcommand})
        subcommands.push_back(add(cli, options));
    return subcommands;
}

}  // namespace app
