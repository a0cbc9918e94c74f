#pragma once
// `wrapling config check`: the checks a release runs on the packaged configuration, before any
// player sees it: the revenue thresholds against the event catalogue, the ad unit ids, the
// catalogue's names and tokens as the analytics services take them, a provider for every
// remote key, the notification plans and the level orders.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct ConfigProblem {
    std::string file;  // relative to the assets folder
    std::string path;  // inside the file
    std::string message;
};

/// Every problem of the configuration under `assets`, in the order the checks run.
std::vector<ConfigProblem> CheckConfiguration(const std::filesystem::path& assets);

/// The `config` subcommand ("config check [--assets DIR]"), filling `action`; its --assets is
/// the program's own.
CLI::App* AddConfigCommand(CLI::App& cli, std::string& action, std::string& assetsDir);

/// One line per problem, "FILE: PATH: MESSAGE", and a summary. Exit code 0 when there is
/// none, 1 when there is any, 2 for a bad action.
int RunConfigCommand(const std::string& action, const std::filesystem::path& assets, std::ostream& out,
                     std::ostream& err);

}  // namespace app
