#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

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
