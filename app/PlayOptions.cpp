/*
 * Declares the command-line options of a run on a CLI::App and binds them to the fields of a
 * PlayOptions. The fields are filled when the app is parsed, not when the options are added, so
 * that object has to outlive the parse. Number ranges, the PNG name and existing paths are checked
 * by validators during the parse, while --sandbox, --now and --open-url are taken as plain text
 * and checked when the program applies them.
 */
#include "app/PlayOptions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <CLI/CLI.hpp>

namespace app {
namespace {

constexpr int kMaxAutoplayLevels = 10'000;

// Screenshots are PNG data; another extension would name the file falsely.
std::string CheckPngName(std::string& file) {
    // An empty result accepts the value, other text is the error shown. Works on a copy, so
    // shot.PNG passes and keeps its capitals; a name that is just .png has no extension for
    // std::filesystem and is refused.
    std::filesystem::path path(file);
    std::string extension = path.extension().string();
    // std::tolower is undefined for negative char values, so the bytes go through unsigned char.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".png" ? std::string() : "only PNG files can be written: name it FILE.png";
}

void AddRunOptions(CLI::App& cli, PlayOptions& options) {
    cli.add_flag("--headless", options.headless,
                 "Run without a window (fixed 60 frames per game second); the default when there is no display");
    cli.add_option("--screenshot", options.screenshot,
                   "Without a window: write the frame after --frames N (default 60) to this PNG file")
        ->check(CLI::Validator(CheckPngName, "FILE.png"));
    cli.add_option("--data-dir", options.dataDir, "Folder of the player's data (default: the XDG data home)");
    cli.add_option("--assets", options.assetsDir, "Folder of the packaged resources")->check(CLI::ExistingDirectory);
    // The range starts at 1, so 0 in options.frames after the parse means that the option was not
    // given. The same holds for --autoplay.
    cli.add_option("--frames", options.frames, "Stop after N frames (at most " + std::to_string(kMaxFrames) + ")")
        ->check(WholeNumberUpTo(kMaxFrames, "frames to play"));
    cli.add_option("--press", options.presses,
                   "Scripted key downs, e.g. N@30,W@90 (KEY@FRAME, comma-separated; keys N, B, R, S, H, W, F; X closes a test "
                   "ad at once, C taps it)");
    cli.add_flag("--verbose", options.verbose, "Show every log line on the console (otherwise warnings and errors only)");
    cli.add_option("--autoplay", options.autoplay,
                   "Let the solver play N levels from the stored progress, one line per level")
        ->check(WholeNumberUpTo(kMaxAutoplayLevels, "levels to play"));
    auto* offline = cli.add_flag("--offline", options.offline, "Act as if the device had no network connection");
    // Giving both is a parse error in either order, because excludes sets the two options against
    // each other.
    cli.add_flag("--online", options.online, "Act as if the device were connected, whatever the system says")
        ->excludes(offline);
}

void AddTesterOptions(CLI::App& cli, PlayOptions& options) {
    cli.add_flag("--boot-trace", options.bootTrace,
                 "At the end of the run, print when each boot step began and ended, and when the game became playable");
    cli.add_flag("--show-ad-views", options.showAdViews,
                 "Testers: show the banner and the MREC as soon as the ad module is ready");
    cli.add_flag("--ask-rating", options.askRating,
                 "Once the game is playable, request a rating as the level flow does (to try the rating prompt and review sheet)");
    cli.add_option("--sandbox", options.sandbox,
                   "Send every HTTP endpoint to this sandbox server instead (e.g. http://127.0.0.1:8080)");
    cli.add_option("--outside", options.outsideOverlay,
                   "JSON file whose members (SDK names) change the outside SDK substitutes' profiles for this run")
        ->check(CLI::ExistingFile);
    // The field is an optional, which keeps seed 0 apart from no seed.
    cli.add_option("--seed", options.seed, "Seed of all the outside SDK substitutes' randomness, to replay a run");
    cli.add_option("--now", options.now,
                   "The device's local time at start, \"YYYY-MM-DD HH:MM\"; it runs on from there (notifications and "
                   "their delivery window read it)");
    cli.add_option("--from-notification", options.fromNotification,
                   "Start as if the player had tapped the scheduled notification ID (see notifications list)");
    cli.add_option("--open-url", options.openUrl,
                   "Start as if the deep link URL had opened the game (e.g. wrapling://promo/42): the attribution SDK is "
                   "told of it");
}

}  // namespace

// Judges the number as text, so input of any length is refused or accepted without overflow. The
// lambda owns copies of the limit and the message because the validator outlives this call.
CLI::Validator WholeNumberUpTo(int64_t max, const std::string& what) {
    const std::string rule = "must be a whole number from 1 to " + std::to_string(max) + " (" + what + ")";
    return CLI::Validator(
        [max, rule](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // No digit other than zero means that the text is empty or all zeros, and 0 lies below
            // the range.
            const std::size_t first = text.find_first_not_of('0');
            if (!digits || first == std::string::npos) return rule;
            const std::string number = text.substr(first);
            const std::string limit = std::to_string(max);
            // Without leading zeros a longer number is larger, and at equal length text order is
            // number order. With max 10000, 9999 passes by its length although it sorts after
            // 10000 as text, 10001 fails the comparison and 123456 fails by its length.
            const bool tooBig = number.size() > limit.size() || (number.size() == limit.size() && number > limit);
            return tooBig ? rule : std::string();
        },
        "N");
}

void AddPlayOptions(CLI::App& cli, PlayOptions& options) {
    AddRunOptions(cli, options);
    AddTesterOptions(cli, options);
}

}  // namespace app
