/*
 * Registers the notifications command and runs its tool with settings from two sources: those
 * parsed into the tool's own options and those of the program.
 */
#include <memory>

#include "app/NotificationsTool.h"
#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"

namespace app {

Subcommand AddNotificationsSubcommand(CLI::App& cli, PlayOptions& options) {
    auto tool = std::make_shared<NotificationsToolOptions>();
    CLI::App* command = AddNotificationsCommand(cli, *tool, options.dataDir, options.now);
    return {command, [tool](CommandRun& run) {
                // Filled in only now, because the folders are known once the command line has been
                // parsed.
                tool->dataDir = run.paths.persistentData;
                tool->assetsDir = run.paths.packagedAssets;
                tool->outsideOverlay = run.options.outsideOverlay;
                tool->seed = run.options.seed;
                return RunNotificationsTool(*tool, run.out, run.err);
            }};
}

}  // namespace app
