#pragma once
// A banner or MREC of the substitute, drawn over the game: the view at its place and size in
// density-independent points, filled with its creative (a new colour and number at every
// refresh). A tap expands it over the screen; the next collapses it. It only draws and
// reports taps; the SDK keeps the state. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "sdk/ads/outside/AdViewPosition.h"

namespace engine {
class World;
}

namespace outside {

class TestAdView {
public:
    static constexpr const char* kTemplate = "Panels/MaxTestAdView";

    /// What the view shows.
    struct Look {
        bool visible = false;
        /// Docked at a position, or else at `point` (points from the top left).
        std::optional<BrenmoorGames::TovaloModule::AdViewPosition> position;
        engine::Vec2 point{};
        engine::Vec2 sizePoints{};
        /// Pixels per point.
        float density = 1;
        engine::Color background = engine::Color::White();
        std::string label;
        int creative = 0;
        bool expanded = false;
    };

    /// Null when the template cannot be made. `world` must outlive the view.
    static std::unique_ptr<TestAdView> Open(engine::World& world, std::function<void()> onTap);
    ~TestAdView();
    TestAdView(const TestAdView&) = delete;
    TestAdView& operator=(const TestAdView&) = delete;

    void Show(const Look& look);
    /// The drawn view (inactive while not visible).
    engine::GameObject* view() const;
    /// Whether the view is shown and on top at a point of the screen (pixels).
    bool Covers(engine::Vec2 screenPoint) const;

private:
    explicit TestAdView(engine::World& world) : world_(world) {}

    engine::World& world_;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace outside
