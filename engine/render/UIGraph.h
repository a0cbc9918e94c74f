#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class World;

/// The UI of the loaded scenes as one list: objects that show or take part in the UI
/// (a Canvas, RectTransform, Text, Image, Button or InputField), active, in draw order:
/// by their canvas's sorting order, then scene and hierarchy order. Later ones are on top.
class UIGraph {
public:
    static std::vector<GameObject*> DrawOrder(const World& world);
    /// The topmost object under `screenPoint` (pixels, origin at the bottom left) that takes
    /// touches: a Button, an InputField or an Image marked as a raycast target. Null when none.
    static GameObject* Raycast(const World& world, Vec2 screenPoint);
    static bool IsUI(const GameObject& object);
};

}  // namespace engine
