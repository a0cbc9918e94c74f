#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class World;

/// The UI of the loaded scenes as one list, in draw order: by their canvas's sorting order,
/// then scene and hierarchy order; later ones are on top. UI objects are those with a
/// RectTransform, those under a Canvas, and UI widgets on the "UI" layer; an Image
/// elsewhere is a sprite in the world.
class UIGraph {
public:
    static std::vector<GameObject*> DrawOrder(const World& world);
    /// The topmost object under `screenPoint` (pixels, origin at the bottom left) that takes
    /// touches: one with a RectTransform and a Button, an InputField or an Image marked as a
    /// raycast target. Null when none.
    static GameObject* Raycast(const World& world, Vec2 screenPoint);
    static bool IsUI(const GameObject& object);
    /// The sorting order of the canvas the object is under; 0 without one.
    static int SortingOrder(const GameObject& object);
};

}  // namespace engine
