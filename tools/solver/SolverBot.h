#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tools/solver/Hazards.h"
#include "tools/solver/PathPlanner.h"
#include "tools/solver/SceneView.h"

namespace engine {
class Input;
}

namespace tools {

/// Plays a classic level the way a person would: one finger on the joystick steers the
/// body along a planned route to an item, the finger lifts as the rope turns green on it,
/// and the bot waits while the body carries the item home. It looks only at what is on
/// screen (SceneView); the rope's limit is learnt from the first warning colour it shows
/// and from the rope snapping back when it went past it.
class SolverBot {
public:
    /// What the bot minds. A bot that minds less plays the wrong route a hurried player
    /// takes: straight through the saws, or the shortest way whatever the rope's length.
    struct Options {
        bool mindHazards = true;
        bool mindRopeLimit = true;
    };
    struct Stats {
        int maxRopePoints = 0;  // drawn points, mouth and body included
        int maxWrapPoints = 0;
        /// Wrap points gained while steering, all trips together.
        int wraps = 0;
        /// Distance the body was steered, in body radii (the trips home are not steered).
        float routeLength = 0;
        /// Saws the body went by within a few body radii of their rim.
        int hazardsPassed = 0;
        int pickUps = 0;
        int replans = 0;
        int snapBacks = 0;  // times the rope went past its limit
    };

    SolverBot() = default;
    explicit SolverBot(Options options) : options_(options) {}

    /// Decides this frame's finger for the level under `level` and queues it into `input`;
    /// call before each frame. A different level object starts over.
    void BeforeFrame(const engine::GameObject& level, engine::Input& input, float deltaTime);
    /// Lifts a finger still down (e.g. when the level has ended).
    void Release(engine::Input& input);

    /// Writes what the bot sees and decides to `out` (null: nothing) about twice a game
    /// second and at every change of plan; for finding out why a level is not solved.
    void SetTrace(std::ostream* out) { trace_ = out; }

    const Stats& stats() const { return stats_; }
    /// The rope point limit learnt from its warning colour, or 0 while none was seen.
    int learntRopeLimit() const { return learntLimit_; }
    /// Game seconds into the level at which the finger last lifted to pick an item up, and
    /// at which the body then put the item down at home (negative while it is on its way).
    float lastLiftSeconds() const { return liftAt_; }
    float lastArrivalSeconds() const { return arrivedAt_; }

private:
    enum class Phase { Idle, Steering, Delivering };

    void StartLevel(const engine::GameObject& level);
    void Observe();
    bool ChooseTarget();
    void Steer(engine::Input& input, float deltaTime);
    void Touch(engine::Input& input, engine::Vec2 direction, float deflection);
    int RopeBudget() const;
    bool OnAnItem() const;
    void Trace(const char* what);
    void MeasureStep(engine::Vec2 bodyBefore);

    Options options_;
    engine::Ref<engine::GameObject> levelRef_;
    SceneView view_;
    std::optional<PathPlanner> planner_;
    engine::Color normalColor_;
    Phase phase_ = Phase::Idle;
    engine::Ref<engine::GameObject> target_;
    std::vector<engine::Vec2> route_;
    std::size_t waypoint_ = 0;
    bool fingerDown_ = false;
    bool wiggle_ = false;  // alternates the finger's reach so every frame is a move
    int phaseFrames_ = 0;
    float stuckSeconds_ = 0;
    float progressMark_ = 0;  // distance to the waypoint when progress was last seen
    int learntLimit_ = 0;
    Stats stats_;
    std::ostream* trace_ = nullptr;
    float traceClock_ = 0;  // game seconds since the level started
    float liftAt_ = -1;
    float arrivedAt_ = -1;
    std::string lastTrace_;  // the last decision traced, not repeated every frame
    std::vector<Hazards::Circle> saws_;
    std::vector<bool> sawPassed_;
};

}  // namespace tools
