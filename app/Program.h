#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// The `wrapling` program: plays the game, or runs one of the testers' subcommands.
/// Returns the exit code (2 for bad arguments, with a one-line message on `err`).
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
