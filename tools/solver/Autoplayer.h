#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "tools/solver/SolverBot.h"

namespace engine {
class World;
}
namespace game {
class GameManager;
class Rope;
}

namespace tools {

/// How one level went under the bot.
struct LevelResult {
    int shownNumber = 0;
    std::string templateId;
    double gameSeconds = 0;
    bool completed = false;
    /// The level raised its fail event (a saw), which ends the play.
    bool failed = false;
    /// The classic rope's point limit; 0 in hand mode, which has none.
    int ropeLimit = 0;
    /// The highest of the rope's three warning colours it showed (0: none).
    int warningStep = 0;
    /// The win panel's next button was tapped and the following level came on screen.
    bool nextLevelShown = false;
    SolverBot::Stats stats;
};

/// Drives a world whose game scene is loading or loaded: the bot plays the level on
/// screen through the joystick until the level completes, then taps the win panel's next
/// button as a player would, which brings the following level. Steps the world itself at
/// a fixed 60 Hz.
class Autoplayer {
public:
    struct Options {
        /// Game seconds a level may take before it counts as not completed.
        double levelTimeLimit = 300;
        /// Game seconds to wait for a level to appear (the boot sequence runs first), and
        /// for the win panel's next button to take a tap.
        double appearTimeLimit = 120;
        /// Off: stop at the completion, e.g. when only whether a level can be solved matters.
        bool pressNext = true;
        /// Stop at the rope's first snap-back, e.g. to see that a route is too long for it.
        bool stopAtSnapBack = false;
        SolverBot::Options bot{};
        /// Called after each frame of play, e.g. to follow the body's route.
        std::function<void(const engine::GameObject& level)> afterFrame{};
    };
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    Autoplayer(engine::World& world, Options options);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// Plays the level now on screen (waiting for it first); after a completion the win
    /// panel's next button is tapped. `templateId` stays empty when no level appeared.
    LevelResult PlayLevel();
    /// See SolverBot::SetTrace; a completion adds how long the last delivery's payoff took.
    void SetTrace(std::ostream* out) {
        bot_.SetTrace(out);
        trace_ = out;
    }

private:
    engine::GameObject* LevelOnScreen() const;
    /// Waits for the win panel to settle, taps its next button and waits for the next level.
    bool PressNext(const engine::GameObject& finishedLevel);
    void Tap(engine::Vec2 screenPoint);
    std::string TemplateIdOf(int index) const;

    engine::World& world_;
    Options options_;
    SolverBot bot_;
    void WatchRopeColour(const engine::GameObject& level, LevelResult& result) const;

    // Looked up once and kept, as they are wanted every frame.
    mutable engine::Ref<game::GameManager> manager_;
    mutable engine::Ref<engine::GameObject> ropeLevel_;
    mutable engine::Ref<game::Rope> rope_;

    bool completed_ = false;
    bool failed_ = false;
    std::ostream* trace_ = nullptr;
};

/// `wrapling --autoplay N`: plays `levels` levels from the stored progress through the
/// real level flow, one line per level to `out` and a summary. Exit code 1 when a level is
/// not completed within the time limit (play stops there).
int RunAutoplay(engine::World& world, int levels, std::ostream& out, Autoplayer::Options options = {});

}  // namespace tools
