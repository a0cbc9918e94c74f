#pragma once
// The subcommands of `wrapling`. Each adds its own command line to the program's from its own
// file and says what it runs once given; the program parses, then runs the one given.
#include <functional>
#include <iosfwd>
#include <vector>

namespace CLI {
class App;
}
namespace engine {
struct Paths;
}

namespace app {

struct PlayOptions;

/// What a subcommand runs with: the program's options (shared ones such as --data-dir are
/// bound to them; a subcommand that plays sets its own before playing), the folders they
/// name, and the streams.
struct CommandRun {
    PlayOptions& options;
    const engine::Paths& paths;
    std::ostream& out;
    std::ostream& err;
};

struct Subcommand {
    CLI::App* command;                    // parsed() once given
    std::function<int(CommandRun&)> run;  // returns the exit code
};

// Each adds its command line to `cli`, its shared options bound to `options`.
Subcommand AddPrefsSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddStoreSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddLevelsSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddRemoteSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddEventsSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddAdsSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddI18nSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddNotificationsSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddSandboxSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddDebugSubcommand(CLI::App& cli, PlayOptions& options);
Subcommand AddConfigSubcommand(CLI::App& cli, PlayOptions& options);

/// Every subcommand, in the order `wrapling --help` lists them.
std::vector<Subcommand> AddSubcommands(CLI::App& cli, PlayOptions& options);

}  // namespace app
