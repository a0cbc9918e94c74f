/*
 * Registers the debug command with the argument parser and prints the debug panel's entries as a
 * tab-separated table. The two halves meet only in the program that calls them: parsing fills the
 * options, the game runs, then PrintDebugPanel expands the panel and lists it.
 */
#include "tools/debug/DebugCommand.h"

#include <ostream>
#include <set>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "sdk/core/debugpanel/DebugPanel.h"

namespace tools {
namespace {

constexpr const char* kExpandButton = "ExpandOptions";

std::string Describe(const BrenmoorGames::Toolkin::DebugOption& option) {
    // Buttons are settled before Read, so they are never asked for a value.
    if (option.isButton()) return "[button]";
    const auto value = option.Read();
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    // Three decimals, so 0.5 prints as 0.500.
    if (const auto* d = std::get_if<double>(&value)) return fmt::format("{:.3f}", *d);
    std::string text = std::get<std::string>(value);
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';  // one entry, one line
    return text;
}

}  // namespace

CLI::App* AddDebugCommand(CLI::App& cli, DebugOptions& options, std::string& dataDir) {
    auto* debug = cli.add_subcommand(
        "debug", "Debug panel: dump [--frames N] (every entry the in-game debug panel would show after a headless run "
                 "of N frames, default 600: category, priority, name, value)");
    auto* dump = debug->add_subcommand("dump", "Print the debug panel's entries after a headless run");
    // The parser writes straight into options and dataDir, so both must outlive the parsing. A
    // frame count of 0 is refused.
    dump->add_option("--frames", options.frames, "Frames to run first (default 600)")->check(CLI::Range(1, 1'000'000));
    dump->add_option("--data-dir", dataDir, "Folder of the player's data");
    debug->require_subcommand(1);
    return debug;
}

void PrintDebugPanel(BrenmoorGames::Toolkin::DebugPanel& panel, std::ostream& out) {
    // Pressing an expand button swaps its container for the optional one; one press each.
    std::set<std::string> expanded;
    // A press changes which options are visible, so the scan stops there and starts again on a
    // fresh list. The set allows one press per category, which also ends the loop: two expandable
    // categories take three passes, the last pressing nothing.
    for (bool pressed = true; pressed;) {
        pressed = false;
        for (const auto& option : panel.VisibleOptions())
            if (option->isButton() && option->name() == kExpandButton && expanded.insert(option->category()).second) {
                option->Press();
                pressed = true;
                break;
            }
    }
    out << "category\tpriority\tname\tvalue\n";
    for (const auto& option : panel.VisibleOptions())
        out << option->category() << '\t' << option->sortPriority() << '\t' << option->name() << '\t'
            << Describe(*option) << '\n';
}

}  // namespace tools
