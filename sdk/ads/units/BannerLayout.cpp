/*
 * Plans where a banner goes and works out the rectangle it covers. Plan turns a position, a pixel
 * offset and the screen into a layout that is either docked or anchored at a point; a bad value is
 * replaced and noted in problems rather than failing the call. Area converts either kind of layout
 * to pixels. The two count height differently: a planned y is in points from the top down, the
 * rectangle in pixels from the bottom up.
 */
#include "sdk/ads/units/BannerLayout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace BrenmoorGames::TovaloModule {
namespace {

// Zero is refused along with NaN and infinity, because the density is used as a divisor.
bool PositiveFinite(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

bool BannerLayout::InRange(AdViewPosition position) {
    // The position may be a raw configured number, so it is compared as an integer; this relies on
    // TopLeft and BottomRight staying the lowest and highest values.
    const int value = static_cast<int>(position);
    return value >= static_cast<int>(AdViewPosition::TopLeft) && value <= static_cast<int>(AdViewPosition::BottomRight);
}

BannerLayout BannerLayout::Plan(AdViewPosition position, int verticalOffset, const Screen& screen,
                                const AdaptiveHeight& adaptiveHeight) {
    BannerLayout layout;
    if (InRange(position)) {
        layout.position = position;
    } else {
        layout.problems.push_back(fmt::format("Banner position {} is out of range; BottomCenter is used",
                                              static_cast<int>(position)));
    }
    // Without an offset the screen is not looked at, so bad screen values add no problem line
    // here.
    if (verticalOffset == 0) return layout;

    const float d = screen.density;
    if (!PositiveFinite(d)) {
        layout.problems.push_back(
            fmt::format("Screen density {} is unusable; the banner is docked without its vertical offset", d));
        return layout;
    }
    if (!PositiveFinite(screen.widthPixels) || !PositiveFinite(screen.heightPixels)) {
        layout.problems.push_back(fmt::format("Screen size {}x{} is unusable; the banner is docked without its vertical "
                                              "offset", screen.widthPixels, screen.heightPixels));
        return layout;
    }
    const float width = screen.widthPixels / d;
    const float screenHeight = screen.heightPixels / d;
    float height = adaptiveHeight ? adaptiveHeight(width) : 0;
    // Besides catching nonsense, this keeps screenHeight - height from going below zero, which
    // std::clamp needs for its upper bound.
    if (!std::isfinite(height) || height < 0 || height > screenHeight) {
        layout.problems.push_back(fmt::format("Adaptive banner height {} does not fit the screen; taken as 0", height));
        height = 0;
    }

    float y = 0;
    // For a screen 2400 pixels high at density 2, an offset of 100 and a banner of 50 points, a
    // top position gives y = 100 / 2 = 50 and a bottom one y = (2400 - 100) / 2 - 50 = 1100. The
    // offset is thus the gap between the banner and its edge.
    switch (layout.position) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::TopCenter:
        case AdViewPosition::TopRight: y = static_cast<float>(verticalOffset) / d; break;
        case AdViewPosition::BottomLeft:
        case AdViewPosition::BottomCenter:
        case AdViewPosition::BottomRight: y = (screen.heightPixels - static_cast<float>(verticalOffset)) / d - height; break;
        default: y = 0; break;
    }
    // An offset beyond the screen would put the whole banner out of sight.
    const float kept = std::clamp(y, 0.0f, screenHeight - height);
    if (kept != y)
        layout.problems.push_back(
            fmt::format("Banner offset {} puts it off the screen; y {} is moved to {}", verticalOffset, y, kept));
    layout.atPoint = true;
    // The banner is as wide as the screen, so the left, centre and right positions come out the
    // same at a point.
    layout.x = 0;
    layout.y = kept;
    layout.widthPoints = width;
    return layout;
}

engine::Rect BannerLayout::Area(const Screen& screen, const AdaptiveHeight& adaptiveHeight) const {
    // A docked layout can come from a screen with an unusable density, so a factor of 1 stands in
    // here.
    const float d = PositiveFinite(screen.density) ? screen.density : 1;
    const float width = atPoint ? widthPoints : screen.widthPixels / d;
    const float heightPoints = adaptiveHeight ? adaptiveHeight(width) : 0;
    const engine::Vec2 size{width * d, std::isfinite(heightPoints) ? std::max(heightPoints, 0.0f) * d : 0};
    // Turns the y of the banner's top into the height of its bottom edge: y 1100 at density 2 with
    // a banner of 100 pixels on 2400 gives 2400 - 2200 - 100 = 100, the offset again.
    if (atPoint) return {{x * d, screen.heightPixels - y * d - size.y}, size};
    // The dock's fraction of the free space: x from the left, y from the bottom.
    float across = 0.5f, up = 0.5f;
    switch (position) {
        case AdViewPosition::TopLeft: across = 0, up = 1; break;
        case AdViewPosition::TopCenter: up = 1; break;
        case AdViewPosition::TopRight: across = 1, up = 1; break;
        case AdViewPosition::CenterLeft: across = 0; break;
        case AdViewPosition::CenterRight: across = 1; break;
        case AdViewPosition::BottomLeft: across = 0, up = 0; break;
        case AdViewPosition::BottomCenter: up = 0; break;
        case AdViewPosition::BottomRight: across = 1, up = 0; break;
        case AdViewPosition::Centered: break;
    }
    // A centred banner 100 pixels high on 2400 starts at 0.5 * 2300 = 1150.
    return {{across * (screen.widthPixels - size.x), up * (screen.heightPixels - size.y)}, size};
}

}  // namespace BrenmoorGames::TovaloModule
