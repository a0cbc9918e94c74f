#pragma once
// The tester command "store": lists, shows and changes the encrypted Vaultry stores in a
// data folder.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

/// `args` follow the word "store": list | show ID [KEY] | set ID KEY TYPE:VALUE.
/// Returns the exit code: 0 done, 1 corrupted or missing store or key, 2 bad arguments.
int RunStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace tools
