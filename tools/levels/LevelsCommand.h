#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tools {

/// One problem of a packaged level order: `entry` is the entry's index ("-" when the order
/// itself is unusable), `id` its template.
struct LevelOrderProblem {
    std::string order;
    std::string entry;
    std::string id;
    std::string problem;
};

struct LevelOrderCheck {
    std::vector<LevelOrderProblem> problems;
    std::size_t orders = 0, entries = 0, templates = 0;
};

/// What `levels check` checks: every entry of every packaged level order resolves to a
/// template that builds cleanly into a level.
LevelOrderCheck CheckLevelOrders(const engine::Resources& resources);

/// `wrapling levels check`: every entry of every packaged level order names a template
/// that exists and builds cleanly into a level: no bad value and no member that nothing
/// reads, each problem listed with its file and path. Exit code 1 when one does not.
/// `wrapling levels validate`: the solver plays every template of every packaged level
/// order from a fresh state and a table of the results goes to `out` (progress to `err`).
/// Exit code 1 when a template is missing or unsolved. `validate ID...` plays only those;
/// `trace ID` plays one and writes what the solver sees and decides to `err`.
/// `preview [ID...]` with `previewOut` set: see LevelPreview.
int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err, const std::filesystem::path& previewOut = {});

}  // namespace tools
