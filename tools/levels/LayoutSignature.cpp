/*
 * Reduces a level to three histograms of distances so that two layouts can be compared without
 * lining them up. Of captures the scene, walks the obstacle outlines into evenly spaced points,
 * finds one size for the layout and bins every pair of points by distance over that size. Only
 * distances between points are kept, so moving, turning or mirroring the level changes nothing,
 * and the division by size takes out scale. Difference then adds up how far two sets of histograms
 * lie apart.
 */
#include "tools/levels/LayoutSignature.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/solver/SceneView.h"

namespace tools {
namespace {

using engine::Vec2;

constexpr const char* kArenaName = "Walls";

// Climbs from the object to the root's direct child above it and tests that child's name, so a
// "Walls" nested deeper does not count. The object itself may be that child.
bool UnderArena(const engine::GameObject& go, const engine::GameObject& root) {
    for (const engine::Transform* t = &go.transform(); t && t != &root.transform(); t = t->parent())
        if (t->parent() == &root.transform() && t->gameObject().name == kArenaName) return true;
    return false;
}

/// Points along every outline, `step` apart.
std::vector<Vec2> OutlinePoints(const std::vector<ConvexPolygon>& polygons, float step) {
    std::vector<Vec2> out;
    for (const ConvexPolygon& polygon : polygons) {
        const auto& pts = polygon.points();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // Rounding up keeps the spacing at or below `step`: an edge of 1 with step 0.3 gets 4
            // pieces of 0.25. At least one piece means a zero-length edge still gives its corner.
            const int n = std::max(1, static_cast<int>(std::ceil((b - a).Length() / step)));
            // The end corner is left out because the next edge starts with it.
            for (int k = 0; k < n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
        }
    }
    return out;
}

/// Adds `distance` (in layout sizes) split between its two nearest bins, so a slight shift
/// moves weight gradually instead of jumping a bin.
void Add(std::array<float, LayoutSignature::kBins>& histogram, float distance) {
    constexpr float kPerBin = LayoutSignature::kReach / LayoutSignature::kBins;
    // Bin centres lie at half bins, hence the 0.5. With bins 1/6 wide, distance 1 gives 5.5, so
    // bins 5 and 6 get half each; distance 0 goes wholly to bin 0.
    const float at = std::clamp(distance / kPerBin - 0.5f, 0.0f, float(LayoutSignature::kBins - 1));
    const auto low = static_cast<std::size_t>(at);
    const float share = at - static_cast<float>(low);
    histogram[low] += 1 - share;
    if (low + 1 < histogram.size()) histogram[low + 1] += share;
}

void Normalise(std::array<float, LayoutSignature::kBins>& histogram) {
    float sum = 0;
    for (float v : histogram) sum += v;
    // A histogram without pairs, such as that between items when there is only one, stays all
    // zero.
    if (sum > 0)
        for (float& v : histogram) v /= sum;
}

// Two normalised histograms give 0 to 2, and a normalised one against an all-zero one gives 1.
float L1(const std::array<float, LayoutSignature::kBins>& a, const std::array<float, LayoutSignature::kBins>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum;
}

}  // namespace

LayoutSignature LayoutSignature::Of(const engine::GameObject& level) {
    const SceneView view =
        SceneView::Capture(level, [&](const engine::GameObject& go) { return UnderArena(go, level); });
    const std::vector<Vec2> outline = OutlinePoints(view.obstacles, std::max(view.bodyRadius * 0.5f, 0.01f));
    std::vector<Vec2> items;
    for (const SceneView::Item& item : view.items) items.push_back(item.position);

    // The layout's size: how far its points lie from their middle, on average.
    const std::vector<Vec2>& spread = outline.empty() ? items : outline;
    Vec2 middle{};
    for (Vec2 p : spread) middle = middle + p;
    if (!spread.empty()) middle = middle * (1.0f / static_cast<float>(spread.size()));
    float size = 0;
    for (Vec2 p : spread) size += (p - middle).Length() * (p - middle).Length();
    // Root mean square distance from the middle, so far points weigh more than in a plain mean.
    size = spread.empty() ? 1 : std::sqrt(size / static_cast<float>(spread.size()));
    // A single item has no spread, and dividing by it would blow up the distances.
    if (size < 1e-3f) size = 1;

    LayoutSignature s;
    s.items_ = items.size();
    s.hasObstacles_ = !outline.empty();
    for (std::size_t i = 0; i < outline.size(); ++i)
        for (std::size_t j = i + 1; j < outline.size(); ++j) Add(s.obstacles_, (outline[i] - outline[j]).Length() / size);
    for (Vec2 item : items)
        for (Vec2 p : outline) Add(s.itemsToObstacles_, (item - p).Length() / size);
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) Add(s.betweenItems_, (items[i] - items[j]).Length() / size);
    Normalise(s.obstacles_);
    Normalise(s.itemsToObstacles_);
    Normalise(s.betweenItems_);
    return s;
}

float LayoutSignature::Difference(const LayoutSignature& a, const LayoutSignature& b) {
    // Another count of items or an empty arena against a built one is another layout outright.
    const float counts = (a.items_ != b.items_ ? 2.0f : 0.0f) + (a.hasObstacles_ != b.hasObstacles_ ? 2.0f : 0.0f);
    // One mismatch in the counts already adds 2, far above kRepeatBelow, so such layouts never
    // pass as repeats.
    return std::min(6.0f, counts + L1(a.obstacles_, b.obstacles_) + L1(a.itemsToObstacles_, b.itemsToObstacles_) +
                              L1(a.betweenItems_, b.betweenItems_));
}

}  // namespace tools
