#pragma once

namespace BrenmoorGames::TovaloModule {

/// Where a banner or MREC sits on screen.
enum class AdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace BrenmoorGames::TovaloModule
