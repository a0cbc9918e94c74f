#pragma once
// The tester command "debug dump": what the in-game debug panel would show after a
// headless run, printed as a table.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}
namespace BrenmoorGames::Toolkin {
class DebugPanel;
}

namespace tools {

struct DebugOptions {
    std::int64_t frames = 600;  // ten seconds of play: the modules' panels are set up by then
};

/// Adds "debug dump [--frames N] [--data-dir DIR]" to `cli`, filling `options`; returns the subcommand,
/// parsed() once it was given. The program runs the game headless for the frames, then
/// calls PrintDebugPanel.
CLI::App* AddDebugCommand(CLI::App& cli, DebugOptions& options, std::string& dataDir);

/// One line per entry, tab-separated: category, sort priority, name, value (a button shows
/// "[button]"), in panel order. Each module's optional entries are expanded first, so the
/// whole model is listed; that leaves them expanded.
void PrintDebugPanel(BrenmoorGames::Toolkin::DebugPanel& panel, std::ostream& out);

}  // namespace tools
