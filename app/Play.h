#pragma once
// A play of the game: in a window, or headless for a number of frames, for the solver's
// autoplay or for a subcommand that reads the game's state at the end.
#include <iosfwd>

namespace engine {
struct Paths;
}

namespace app {

struct PlayOptions;
class EventSender;

/// Plays with `options` over the folders of `paths`; returns the exit code. With `sender`:
/// a headless run that ends once it has sent its event.
int Play(const PlayOptions& options, const engine::Paths& paths, std::ostream& out, std::ostream& err,
         EventSender* sender = nullptr);

/// Ctrl-C and SIGTERM ask the application to quit, so that a run ends cleanly: saved, the
/// databases closed and their write-ahead logs folded in.
void QuitOnStopSignals();

}  // namespace app
