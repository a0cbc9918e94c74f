#pragma once
// The options of a play of the game, as `wrapling` takes them on its command line. The
// subcommands share some of them (the folders, the seed, the outside profiles) and some
// subcommands play with them too.
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace app {

struct PlayOptions {
    bool headless = false;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    int64_t frames = 0;
    std::string presses;
    int autoplay = 0;
    bool verbose = false;
    bool offline = false;
    bool online = false;
    std::string sandbox;
    std::string outsideOverlay;
    std::optional<uint64_t> seed;
    bool bootTrace = false;
    bool debugDump = false;
    bool askRating = false;
    bool showAdViews = false;
    std::string now;
    std::optional<int> fromNotification;
    std::string openUrl;  // the deep link that starts the game
    bool adStates = false;  // `wrapling ads`: print each ad format's state at the end
};

// About 19 days of play at 60 frames per second: far beyond any scripted run, and it keeps
// frame numbers (and the frame after a press) well inside an int.
constexpr int64_t kMaxFrames = 100'000'000;

/// A whole number from 1 to `max`, said in words when it is not.
CLI::Validator WholeNumberUpTo(int64_t max, const std::string& what);

/// The program's own options (those before or without a subcommand), filling `options`.
void AddPlayOptions(CLI::App& cli, PlayOptions& options);

}  // namespace app
