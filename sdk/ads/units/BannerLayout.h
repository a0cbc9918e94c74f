#pragma once
// Where a unit banner is created: docked at its position, or, with a vertical offset, at a
// point of the screen in density-independent points and as wide as the screen. Values the
// screen or the configuration get wrong fall back to the docked banner (or are kept on the
// screen), each with a line in `problems`.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "sdk/ads/outside/AdViewPosition.h"

namespace BrenmoorGames::TovaloModule {

struct BannerLayout {
    struct Screen {
        float density = 1;        // the SDK's factor between pixels and points
        float widthPixels = 0;    // of the safe area
        float heightPixels = 0;
    };
    using AdaptiveHeight = std::function<float(float widthPoints)>;

    bool atPoint = false;
    AdViewPosition position = AdViewPosition::BottomCenter;  // when docked
    float x = 0, y = 0, widthPoints = 0;                     // when at a point
    std::vector<std::string> problems;

    static bool InRange(AdViewPosition position);
    static BannerLayout Plan(AdViewPosition position, int verticalOffset, const Screen& screen,
                             const AdaptiveHeight& adaptiveHeight);
    /// Where the SDK draws a banner of this layout: the screen's pixels, origin at the bottom
    /// left. Docked banners span the screen's width, as the SDK makes them.
    engine::Rect Area(const Screen& screen, const AdaptiveHeight& adaptiveHeight) const;
};

}  // namespace BrenmoorGames::TovaloModule
