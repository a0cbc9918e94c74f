#pragma once
// The tester command "prefs": lists, reads, writes and deletes preferences in a data folder.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

/// `args` follow the word "prefs": list | get KEY | set KEY VALUE | delete KEY.
/// Returns the exit code: 0 done, 1 missing key or unusable store, 2 bad arguments.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace tools
