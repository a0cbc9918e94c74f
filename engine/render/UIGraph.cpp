/*
 * Decides which objects belong to the UI, in what order they are painted, and which one a touch
 * hits. The draw order lists UI objects from back to front by canvas, and the hit test walks the
 * same list from its end, so what is painted last is tried first.
 */
#include "engine/render/UIGraph.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Confetti.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

template <class T>
bool HasEnabled(const GameObject& object) {
    for (T* c : object.GetComponents<T>())
        if (c->enabled()) return true;
    return false;
}

// Only elements with a rect of their own take touches: an object that merely fills its
// parent (a joystick's art, a group) must not swallow every tap on the screen.
bool TakesTouches(const GameObject& object) {
    if (!object.GetComponent<RectTransform>()) return false;
    // A button or input field takes touches by being enabled; an image must also be marked as a
    // raycast target.
    if (HasEnabled<Button>(object) || HasEnabled<InputField>(object)) return true;
    for (Image* image : object.GetComponents<Image>())
        if (image->enabled() && image->raycastTarget) return true;
    return false;
}

bool UnderCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

int UIGraph::SortingOrder(const GameObject& object) {
    // The search starts at the object itself and stops at the nearest canvas, so a nested canvas
    // overrides its ancestors.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->sortingOrder;
    return 0;
}

bool UIGraph::IsUI(const GameObject& object) {
    if (object.GetComponent<RectTransform>() || UnderCanvas(object)) return true;
    // With neither a rect nor a canvas above it, the object needs both the UI layer and one of the
    // components below.
    if (object.layer != Layers::NameToLayer("UI")) return false;
    return object.GetComponent<Text>() || object.GetComponent<Image>() || object.GetComponent<Button>() ||
           object.GetComponent<InputField>() || object.GetComponent<Confetti>();
}

std::vector<GameObject*> UIGraph::DrawOrder(const World& world) {
    std::vector<GameObject*> objects;
    // One object can have several components; only neighbouring repeats are merged, which relies
    // on the world listing an object's components together.
    for (Component* c : world.FindObjectsOfType<Component>())
        if (objects.empty() || objects.back() != &c->gameObject()) objects.push_back(&c->gameObject());
    std::erase_if(objects, [](GameObject* go) { return !IsUI(*go); });
    // The sort must be stable: objects with equal orders keep the world's order.
    std::stable_sort(objects.begin(), objects.end(),
                     [](GameObject* a, GameObject* b) { return SortingOrder(*a) < SortingOrder(*b); });
    return objects;
}

GameObject* UIGraph::Raycast(const World& world, Vec2 screenPoint) {
    auto order = DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (TakesTouches(**it) && RectTransform::ScreenRect(**it).Contains(screenPoint)) return *it;
    return nullptr;
}

}  // namespace engine
