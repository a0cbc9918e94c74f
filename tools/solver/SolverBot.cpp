#include "tools/solver/SolverBot.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "tools/solver/Hazards.h"
#include "tools/solver/ItemRoutes.h"

namespace tools {
namespace {

using engine::Vec2;

constexpr int kFinger = 0;
// Distances are in body radii, so the bot plays a level the same at any world scale.
/// A waypoint counts as reached this close.
constexpr float kReach = 0.67f;
/// Without this much progress towards the waypoint for a second, the route is planned again.
constexpr float kProgress = 0.11f;
/// The stick eases off over this distance before the last waypoint.
constexpr float kEasing = 1.1f;
/// The body counts as on an item this far beyond touching it.
constexpr float kTouchSlack = 0.22f;
constexpr float kStuckSeconds = 1;
/// Points kept in hand below the learnt limit, at most (a quarter of a short limit).
constexpr int kLimitMargin = 6;
/// The first warning colour shows once the count exceeds the limit less this.
constexpr int kWarningSpan = 20;
/// A saw counts as passed when the body comes this close to its rim.
constexpr float kPassingDistance = 3;

bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.02f;
}

/// Green, or most of the way there: near its limit the rope fades to green over a moment.
bool IsGreen(engine::Color c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.4f; }

}  // namespace

void SolverBot::StartLevel(const engine::GameObject& level) {
    levelRef_ = engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&level));
    view_ = options_.mindHazards ? SceneView::Capture(level) : SceneView::Capture(level, Hazards::IsHazard);
    saws_ = Hazards::Saws(level);
    sawPassed_.assign(saws_.size(), false);
    planner_.emplace(ItemRoutes::PlannerFor(level, view_, options_.mindHazards));
    normalColor_ = view_.rope.color;
    phase_ = Phase::Idle;
    target_.Reset();
    route_.clear();
    learntLimit_ = 0;
    stats_ = {};
    traceClock_ = 0;
    liftAt_ = arrivedAt_ = -1;
}

void SolverBot::MeasureStep(Vec2 bodyBefore) {
    if (phase_ != Phase::Steering || view_.bodyRadius <= 0) return;
    stats_.routeLength += (view_.body - bodyBefore).Length() / view_.bodyRadius;
    for (std::size_t i = 0; i < saws_.size(); ++i) {
        if (sawPassed_[i]) continue;
        const float gap = (view_.body - saws_[i].centre).Length() - saws_[i].radius - view_.bodyRadius;
        if (gap < kPassingDistance * view_.bodyRadius) {
            sawPassed_[i] = true;
            ++stats_.hazardsPassed;
        }
    }
}

void SolverBot::Observe() {
    const int drawnBefore = view_.rope.visible ? static_cast<int>(view_.rope.points.size()) : 0;
    const Vec2 bodyBefore = view_.body;
    view_.RefreshMoving(*levelRef_.Get());
    MeasureStep(bodyBefore);
    if (!view_.rope.visible) return;
    const int count = static_cast<int>(view_.rope.points.size());
    stats_.maxRopePoints = std::max(stats_.maxRopePoints, count);
    stats_.maxWrapPoints = std::max(stats_.maxWrapPoints, count - 2);
    if (phase_ != Phase::Steering) return;
    if (drawnBefore > 0 && count > drawnBefore) stats_.wraps += count - drawnBefore;
    const engine::Color c = view_.rope.color;
    if (learntLimit_ == 0 && !Near(c, normalColor_) && !IsGreen(c)) {
        // As a player would at the first warning: think the way again, now knowing the limit.
        learntLimit_ = count + kWarningSpan - 1;
        route_.clear();
        Trace(fmt::format("the rope warns; its limit is about {} points", learntLimit_).c_str());
    }
    // Wrap points go one a frame; a rope that is straight all at once went past its limit.
    // It was drawn with at most the limit's count until it snapped.
    if (count == 2 && drawnBefore > 3) {
        learntLimit_ = learntLimit_ ? std::min(learntLimit_, drawnBefore) : drawnBefore;
        ++stats_.snapBacks;
        route_.clear();
        Trace(fmt::format("the rope snapped back; its limit is about {} points", learntLimit_).c_str());
    }
}

int SolverBot::RopeBudget() const {
    if (learntLimit_ == 0 || !options_.mindRopeLimit) return 0;
    const int used = view_.rope.visible ? static_cast<int>(view_.rope.points.size()) - 2 : 0;
    const int margin = std::clamp(learntLimit_ / 4, 2, kLimitMargin);
    return std::max(2, learntLimit_ - margin - used);
}

void SolverBot::Trace(const char* what) {
    if (!trace_ || (*what && lastTrace_ == what)) return;
    if (*what) lastTrace_ = what;
    static constexpr const char* kPhases[] = {"idle", "steer", "deliver"};
    std::string route;
    for (std::size_t i = waypoint_; i < route_.size(); ++i) route += fmt::format(" ({:.2f},{:.2f})", route_[i].x, route_[i].y);
    const engine::Color c = view_.rope.color;
    *trace_ << fmt::format("{:7.2f} {:<7} body ({:.2f},{:.2f}) rope {} [{:.2f} {:.2f} {:.2f}]{} items {} {}; to{}\n",
                           traceClock_, kPhases[static_cast<int>(phase_)], view_.body.x, view_.body.y,
                           view_.rope.points.size(), c.r, c.g, c.b, view_.rope.visible ? "" : " hidden",
                           view_.items.size(), what, route.empty() ? " -" : route);
}

bool SolverBot::ChooseTarget() {
    auto best = ItemRoutes::Nearest(*planner_, view_, RopeBudget());
    if (!best) {
        Trace("no route to any item");
        return false;
    }
    target_ = best->item;
    route_ = std::move(best->path.points);
    waypoint_ = route_.size() > 1 ? 1 : 0;
    stuckSeconds_ = 0;
    progressMark_ = std::numeric_limits<float>::max();
    Trace(fmt::format("planned, {} rope points expected, budget {}", best->path.ropePoints, RopeBudget()).c_str());
    return true;
}

bool SolverBot::OnAnItem() const {
    return std::any_of(view_.items.begin(), view_.items.end(), [&](const SceneView::Item& item) {
        return (item.position - view_.body).Length() < item.radius + view_.bodyRadius * (1 + kTouchSlack);
    });
}

void SolverBot::Touch(engine::Input& input, Vec2 direction, float deflection) {
    const SceneView::Stick& stick = *view_.joystick;
    if (!fingerDown_) {
        input.QueueTouch(kFinger, stick.screenCenter, true);
        fingerDown_ = true;
        return;
    }
    // Past the rim the direction stays the same, so two reaches keep the finger moving.
    wiggle_ = !wiggle_;
    const float reach = deflection >= 1 ? (wiggle_ ? 1.1f : 1.2f) : deflection * (wiggle_ ? 1.0f : 0.98f);
    input.QueueTouch(kFinger, stick.screenCenter + direction * (stick.screenRadius * reach), true);
}

void SolverBot::Release(engine::Input& input) {
    if (!fingerDown_) return;
    const Vec2 at = view_.joystick ? view_.joystick->screenCenter : Vec2{};
    input.QueueTouch(kFinger, at, false);
    fingerDown_ = false;
}

void SolverBot::Steer(engine::Input& input, float deltaTime) {
    const engine::GameObject* item = target_.Get();
    if (!item || !item->activeInHierarchy() || route_.empty()) {
        if (!ChooseTarget()) return Release(input);
        item = target_.Get();
    }
    const Vec2 pos = view_.body;
    while (waypoint_ + 1 < route_.size() &&
           ((route_[waypoint_] - pos).Length() < kReach * view_.bodyRadius ||
            (planner_->IsFree(pos) && planner_->IsVisible(pos, route_[waypoint_ + 1])))) {
        ++waypoint_;
        progressMark_ = std::numeric_limits<float>::max();
    }
    const Vec2 to = route_[waypoint_];
    const float distance = (to - pos).Length();
    if (distance < progressMark_ - kProgress * view_.bodyRadius) {
        progressMark_ = distance;
        stuckSeconds_ = 0;
    } else if ((stuckSeconds_ += deltaTime) > kStuckSeconds) {
        ++stats_.replans;
        Trace("no progress, planning again");
        if (!ChooseTarget()) return Release(input);
        return Steer(input, 0);
    }
    const bool last = waypoint_ + 1 == route_.size();
    const float deflection = last ? std::clamp(distance / (kEasing * view_.bodyRadius), 0.3f, 1.0f) : 1.0f;
    Touch(input, (to - pos).Normalized(), deflection);
}

void SolverBot::BeforeFrame(const engine::GameObject& level, engine::Input& input, float deltaTime) {
    if (levelRef_.Get() != &level) {
        Release(input);
        StartLevel(level);
    }
    Observe();
    ++phaseFrames_;
    const float lastTrace = traceClock_;
    traceClock_ += deltaTime;
    if (static_cast<int>(traceClock_ * 2) != static_cast<int>(lastTrace * 2)) Trace("");
    if (!view_.bodyFound || !view_.joystick) return;
    switch (phase_) {
        case Phase::Idle:
            if (!view_.rope.visible || view_.carrying || view_.items.empty() || !ChooseTarget()) return;
            phase_ = Phase::Steering;
            phaseFrames_ = 0;
            [[fallthrough]];
        case Phase::Steering:
            // The rope shows green while the body is on an item: lift the finger to pick it up.
            // Near its limit the rope may stay green after a delivery, so the body must also
            // be seen on the item.
            // The hand of hand mode grabs on touch: once it holds the item, let go of the stick.
            if (fingerDown_ && ((IsGreen(view_.rope.color) && OnAnItem()) || view_.carrying)) {
                Release(input);
                ++stats_.pickUps;
                liftAt_ = traceClock_;
                arrivedAt_ = -1;
                phase_ = Phase::Delivering;
                phaseFrames_ = 0;
                return;
            }
            return Steer(input, deltaTime);
        case Phase::Delivering:
            // At home the body lets go of the item.
            if (arrivedAt_ < 0 && phaseFrames_ > 2 && !view_.carrying) {
                arrivedAt_ = traceClock_;
                Trace(fmt::format("home {:.2f} s after the lift", arrivedAt_ - liftAt_).c_str());
            }
            // Play goes on once the body is home without the item and the rope is drawn again.
            if (phaseFrames_ > 2 && !view_.carrying && view_.rope.visible) {
                phase_ = Phase::Idle;
                route_.clear();
                target_.Reset();
            }
            return;
    }
}

}  // namespace tools
