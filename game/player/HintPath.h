#pragma once
#include <vector>

#include "engine/render/Drawable.h"
#include "game/player/IHintPlanner.h"

namespace game {

/// A hint on the board: a dotted path from the body to the next item that marches towards
/// the item for a few seconds, fades, and then removes its object.
class HintPath : public engine::Drawable {
public:
    static constexpr std::string_view kTypeName = "HintPath";

    // In body radii, so the path looks the same at every level's scale.
    float spacing = 1.2f;
    float dotSize = 0.5f;
    /// Along the path, a second.
    float speed = 2.4f;
    float showSeconds = 3.5f;
    float fadeSeconds = 0.6f;
    engine::Color color{1, 1, 1, 0.95f};
    engine::Color outlineColor{0.24f, 0.23f, 0.42f, 0.9f};
    /// Above the level's art and the rope.
    int sortingOrder = 40;

    /// Starts over on `route` (at least two points; fewer shows nothing).
    void Show(HintRoute route);
    /// Dot centres this frame, from the body's end.
    std::vector<engine::Vec2> Dots() const;
    /// 1 while shown, falling to 0 over the fade.
    float Opacity() const;

    void Update() override;
    void Draw(engine::DrawContext& context) const override;
    std::optional<engine::DrawSpace> Space() const override { return engine::DrawSpace::World; }

private:
    HintRoute route_;
    float shownFor_ = 0;
};

}  // namespace game
