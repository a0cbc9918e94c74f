/*
 * Plans routes by shrinking the body to a point and growing the obstacles by its clearance
 * instead. The constructor does the costly part once: it grows the outlines, keeps their free
 * corners as nodes and links those that see each other. Plan then runs Search with a rising price
 * on turns, and Search adds the start and goal to the fixed graph for that one query. Queries
 * leave the planner unchanged, so moved obstacles need a new planner.
 */
#include "tools/solver/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <unordered_map>

namespace tools {
namespace {

using engine::Vec2;

/// Turning this far around obstacles adds about one wrap point to the rope.
constexpr float kTurnPerWrapPoint = std::numbers::pi_v<float> / 4;

float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// The change of heading at `b`: 0 when straight on, pi when turning back. The clamp keeps rounding
// from pushing the dot product past 1, where acos gives NaN.
float TurnAngle(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 u = (b - a).Normalized(), v = (c - b).Normalized();
    float dot = std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f);
    return std::acos(dot);
}

int WrapPointsOfTurn(float angle) {
    // Tiny angles are rounding noise and cost nothing. Beyond that a turn costs one point plus one
    // per full 45°: 30° gives 1, 60° gives 2, 100° gives 3.
    if (angle < 1e-3f) return 0;
    return 1 + static_cast<int>(angle / kTurnPerWrapPoint);
}

}  // namespace

PathPlanner::PathPlanner(std::span<const ConvexPolygon> obstacles, float clearance) : clearance_(clearance) {
    for (const ConvexPolygon& o : obstacles)
        if (!o.empty()) grown_.push_back(o.Inflated(clearance));
    // Runs after all outlines are grown, since a corner of one may be buried in another. A corner
    // survives its own polygon because the outline counts as outside.
    for (const ConvexPolygon& g : grown_)
        for (Vec2 p : g.points())
            if (IsFree(p)) nodes_.push_back(p);
    edges_.resize(nodes_.size());
    // Visibility works both ways, so each pair is tested once and stored at both ends.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (std::size_t j = i + 1; j < nodes_.size(); ++j)
            if (IsVisible(nodes_[i], nodes_[j])) {
                edges_[i].push_back(static_cast<int>(j));
                edges_[j].push_back(static_cast<int>(i));
            }
}

bool PathPlanner::IsFree(Vec2 p) const {
    return std::none_of(grown_.begin(), grown_.end(), [&](const ConvexPolygon& g) { return g.Contains(p); });
}

bool PathPlanner::IsVisible(Vec2 a, Vec2 b) const {
    return std::none_of(grown_.begin(), grown_.end(), [&](const ConvexPolygon& g) { return g.Crosses(a, b); });
}

Vec2 PathPlanner::NearestFree(Vec2 p) const {
    if (IsFree(p)) return p;
    // Search outwards on rings; the margins are small, so this ends quickly.
    const float step = clearance_ / 10;
    // Rings a tenth of the clearance apart with 32 directions each, so the result is nearest only
    // to that precision.
    for (float r = step; r < 10 * clearance_; r += step)
        for (int k = 0; k < 32; ++k) {
            float a = static_cast<float>(k) * std::numbers::pi_v<float> / 16;
            Vec2 q = p + Vec2{std::cos(a), std::sin(a)} * r;
            if (IsFree(q)) return q;
        }
    // Nothing free within ten clearances: the blocked point comes back as it was, and only IsFree
    // tells the caller.
    return p;
}

std::vector<int> PathPlanner::VisibleNodes(Vec2 p) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (IsVisible(p, nodes_[i])) out.push_back(static_cast<int>(i));
    return out;
}

int PathPlanner::PredictRopePoints(std::span<const Vec2> path) {
    // A straight rope has its two ends; a path with a single 60° corner is predicted at 2 + 2 = 4.
    int points = 2;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) points += WrapPointsOfTurn(TurnAngle(path[i - 1], path[i], path[i + 1]));
    return points;
}

std::optional<PlannedPath> PathPlanner::Plan(Vec2 from, Vec2 to, int ropeBudget) const {
    // Raising the price of a turn until the route fits the budget.
    std::optional<PlannedPath> best;
    // The first pass ignores turns and finds the shortest route; later ones accept longer detours
    // to save rope points.
    for (float turnCost : {0.0f, 1.0f, 4.0f, 16.0f, 64.0f}) {
        auto path = Search(from, to, turnCost);
        // Turn prices change which route wins, not whether one exists, so a failure is final.
        if (!path) return std::nullopt;
        // On a tie the earlier route stays, as it was found at a lower turn price.
        if (!best || path->ropePoints < best->ropePoints) best = path;
        if (ropeBudget <= 0 || path->ropePoints <= ropeBudget) return path;
    }
    return best;
}

std::optional<PlannedPath> PathPlanner::Search(Vec2 from, Vec2 to, float turnCost) const {
    auto finish = [&](std::vector<Vec2> points) {
        PlannedPath path;
        for (std::size_t i = 1; i < points.size(); ++i) path.length += Distance(points[i - 1], points[i]);
        path.ropePoints = PredictRopePoints(points);
        path.points = std::move(points);
        return path;
    };
    // A clear straight line has no turns and cannot be beaten at any turn price.
    if (IsVisible(from, to)) return finish({from, to});

    // Node ids: the graph's nodes, then the start and the goal. A state is the node and the
    // node it was reached from, because the cost of a turn depends on both.
    const int start = static_cast<int>(nodes_.size()), goal = start + 1;
    auto pos = [&](int id) { return id == start ? from : id == goal ? to : nodes_[static_cast<std::size_t>(id)]; };
    std::vector<char> seesGoal(nodes_.size(), 0);
    for (int i : VisibleNodes(to)) seesGoal[static_cast<std::size_t>(i)] = 1;
    const std::vector<int> fromStart = VisibleNodes(from);

    using State = std::pair<int, int>;  // node, previous
    // Adding 1 maps the previous id -1 to 0, so ids up to `goal` fit in goal + 2 slots and no two
    // states share a key.
    auto key = [&](State s) { return static_cast<long long>(s.first) * (goal + 2) + (s.second + 1); };
    struct Entry {
        float f, g;
        State state;
        bool operator>(const Entry& o) const { return f > o.f; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::unordered_map<long long, float> cost;
    std::unordered_map<long long, State> cameFrom;
    // Records a state only when it gets cheaper; the old queue entry stays behind. The straight
    // distance to the goal never exceeds the remaining cost, which A* needs to find the cheapest
    // route.
    auto push = [&](State s, State parent, float g) {
        long long k = key(s);
        auto it = cost.find(k);
        if (it != cost.end() && it->second <= g) return;
        cost[k] = g;
        cameFrom[k] = parent;
        open.push({g + Distance(pos(s.first), to), g, s});
    };
    auto step = [&](State s, int next) {
        float g = Distance(pos(s.first), pos(next));
        if (s.second >= 0) g += turnCost * static_cast<float>(WrapPointsOfTurn(TurnAngle(pos(s.second), pos(s.first), pos(next))));
        return g;
    };
    // The first leg has no earlier heading, so it carries no turn cost.
    for (int n : fromStart) push({n, start}, {start, -1}, Distance(from, pos(n)));
    while (!open.empty()) {
        Entry e = open.top();
        open.pop();
        // Skips an entry that a cheaper push of the same state has replaced.
        if (e.g > cost[key(e.state)]) continue;
        auto [node, prev] = e.state;
        if (node == goal) {
            std::vector<Vec2> points;
            for (State s = e.state; s.first != start; s = cameFrom[key(s)]) points.push_back(pos(s.first));
            points.push_back(from);
            std::reverse(points.begin(), points.end());
            return finish(std::move(points));
        }
        // The goal is not in edges_, so its links come from seesGoal.
        if (seesGoal[static_cast<std::size_t>(node)]) push({goal, node}, e.state, e.g + step(e.state, goal));
        for (int next : edges_[static_cast<std::size_t>(node)])
            if (next != prev) push({next, node}, e.state, e.g + step(e.state, next));
    }
    return std::nullopt;
}

}  // namespace tools
