#pragma once
#include "engine/core/GameObject.h"

namespace engine {

class World;

/// The root of a UI tree. Its rect covers the screen; UI units are pixels of the reference
/// resolution, scaled so the reference fits the screen (a 1080-wide layout stays 1080 units
/// wide on any window of the same shape).
class Canvas : public Component {
public:
    /// The portrait phone the layouts are made for; also the screen of headless runs.
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Vec2 referenceResolution = kReferenceResolution;
    /// Canvases with a higher order are drawn over lower ones and get touches first.
    int sortingOrder = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("referenceResolution", referenceResolution);
        v.Field("sortingOrder", sortingOrder);
    }

    /// The backend's screen in pixels, or the reference resolution while it reports none.
    static Vec2 ScreenSize(const World& world);
    /// Screen pixels per UI unit for a layout made at `reference`.
    static float ScaleFactor(Vec2 screen, Vec2 reference);
    /// The screen in UI units of the reference layout (1080 x 1920 on any window of that shape).
    static Vec2 LayoutSize(const World& world);
};

}  // namespace engine
