/*
 * Registers the ads command, which plays headless and asks that play for the ad states. Parsing
 * writes straight into the program's options, so the run function only adds the fixed settings and
 * a default before handing them to Play.
 */
#include <CLI/CLI.hpp>

#include "app/Play.h"
#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"

namespace app {
namespace {

constexpr int64_t kDefaultAdsFrames = 600;  // ten seconds: long enough for the first fills

}  // namespace

Subcommand AddAdsSubcommand(CLI::App& cli, PlayOptions& options) {
    auto* command = cli.add_subcommand("ads", "Play headless for N frames (default 600), then print each ad format's "
                                              "state: enabled, loaded, loading, showing, cap, retry attempt");
    command->add_option("--frames", options.frames, "Frames to play before printing")
        ->check(WholeNumberUpTo(kMaxFrames, "frames to play"));
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    return {command, [](CommandRun& run) {
                run.options.headless = true;
                run.options.adStates = true;
                // Zero counts as no frame count given, so a run without --frames plays 600 frames.
                if (run.options.frames == 0) run.options.frames = kDefaultAdsFrames;
                return Play(run.options, run.paths, run.out, run.err);
            }};
}

}  // namespace app
