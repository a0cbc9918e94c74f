/*
 * Keeps each object's cached activeInHierarchy_ in step with its own flag and its parent's, and
 * passes real changes on to ObjectLifecycle, which runs the component callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const { return scene_; }

void GameObject::RefreshActiveInHierarchy() {
    HierarchyChanges::Note();
    std::vector<GameObject*> pending{this};
    while (!pending.empty()) {
        GameObject& go = *pending.back();
        pending.pop_back();
        const Transform* parent = go.transform_.parent();
        // A parent is settled before its children are pushed, so the flag read here is already
        // current.
        bool active = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        if (active == go.activeInHierarchy_) continue;  // what lies below already agrees
        go.activeInHierarchy_ = active;
        for (Transform* child : go.transform_.children()) pending.push_back(&child->gameObject());
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool after = activeInHierarchy();
    // Switching on a child below an inactive parent leaves before and after both false, so no
    // callbacks run.
    if (before != after && !destroyPending_) world_.objects().PropagateActive(*this, after);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    HierarchyChanges::Note();
    component->owner_ = this;
    Component& c = *component;
    // Stored with its owner set before Attached, which may run Awake at once.
    components_.push_back(std::move(component));
    world_.objects().Attached(c);
}

}  // namespace engine
