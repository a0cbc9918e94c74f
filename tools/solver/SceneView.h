#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "tools/solver/ConvexPolygon.h"

namespace engine {
class World;
}

namespace tools {

/// What a player sees of a classic level in one frame: the solid shapes, the items still
/// on the board, the creature's body, the drawn rope and the joystick. Built from what the
/// scene draws and collides with, never from the rope's or the controller's own state.
struct SceneView {
    struct Item {
        engine::Ref<engine::GameObject> object;
        engine::Vec2 position;
        float radius = 0;
    };
    struct Rope {
        bool visible = false;
        std::vector<engine::Vec2> points;  // as drawn, from the mouth to the body
        engine::Color color;
    };
    struct Stick {
        engine::Vec2 screenCenter;
        float screenRadius = 0;
    };

    std::vector<ConvexPolygon> obstacles;
    std::vector<Item> items;
    engine::Vec2 body;
    float bodyRadius = 0;
    bool bodyFound = false;
    /// The child count of the body: an item rides on it while it travels home.
    bool carrying = false;
    Rope rope;
    std::optional<Stick> joystick;

    /// Looks at the objects under `root` (the level on screen); solid objects for which
    /// `overlook` is true are left out of the obstacles.
    static SceneView Capture(const engine::GameObject& root,
                             const std::function<bool(const engine::GameObject&)>& overlook = {});
    /// Looks again at what moves (items, body, rope); obstacles and joystick stay.
    void RefreshMoving(const engine::GameObject& root);
};

}  // namespace tools
