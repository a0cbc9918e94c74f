#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

/// `wrapling levels check`: every entry of every packaged level order names a template
/// that exists and builds cleanly into a level. Exit code 1 when one does not.
int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err);

}  // namespace tools
