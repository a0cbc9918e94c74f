#pragma once
#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"

namespace tools {

/// What makes a level's layout as a player sees it: its solid shapes, items and saws inside
/// the arena, read as shape distributions (how far apart the obstacles' outlines lie, how
/// far the items lie from them and from each other), measured against the layout's own
/// size. A layout mirrored, turned or drawn larger keeps its signature, so such copies are
/// caught as repeats even when their files and coordinates differ.
class LayoutSignature {
public:
    static constexpr std::size_t kBins = 24;
    /// Distances up to this many times the layout's size are binned; farther ones go in the last bin.
    static constexpr float kReach = 4;
    /// Two layouts whose difference is below this look alike to a player.
    static constexpr float kRepeatBelow = 0.25f;

    /// The signature of the level under `level` (instantiated, not yet played). The arena's
    /// walls (the root's "Walls"), which every level has, are left out.
    static LayoutSignature Of(const engine::GameObject& level);

    /// 0 for one layout, up to 6 for layouts with nothing in common.
    static float Difference(const LayoutSignature& a, const LayoutSignature& b);
    bool IsRepeatOf(const LayoutSignature& other) const { return Difference(*this, other) < kRepeatBelow; }

    bool empty() const { return items_ == 0 && !hasObstacles_; }

private:
    using Histogram = std::array<float, kBins>;
    Histogram obstacles_{};  // outline point to outline point
    Histogram itemsToObstacles_{};
    Histogram betweenItems_{};
    std::size_t items_ = 0;
    bool hasObstacles_ = false;
};

}  // namespace tools
