/*
 * Maps points and rotations between an object's local space and the world by recursing up the
 * parent chain, and moves objects within the hierarchy. Nothing here caches a world value, so a
 * change to an ancestor shows in the next read. Reparenting hands root lists and activation to the
 * world's object lifecycle, and it refuses cycles because these upward walks end only at a null
 * parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Most of a level's transforms are not turned: no rotation to apply then.
    const Vec3 scaled = localScale * local;
    // Scale, then rotation, then translation: with scale 2, no turn and position (5,0,0), local
    // (1,0,0) lands at (7,0,0).
    Vec3 p = localPosition + (localRotation == Quat{} ? scaled : localRotation * scaled);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 p = localRotation.Inverse() * (inParent - localPosition);
    // Keeps a flattened axis from dividing by zero; a tiny negative scale also becomes +1e-8.
    auto safe = [](float s) { return std::abs(s) > 1e-8f ? s : 1e-8f; };
    return {p.x / safe(localScale.x), p.y / safe(localScale.y), p.z / safe(localScale.z)};
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before detaching, since both depend on the current parent chain.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    World& world = owner_.world();
    bool wasActive = owner_.activeInHierarchy();
    world.objects().DetachFromParent(owner_);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        HierarchyChanges::Note();
        world.objects().SetRoot(owner_, parent->gameObject().scene());
    } else {
        world.objects().SetRoot(owner_, world.GetActiveScene());
    }
    // World scale is not restored: localScale stays as it was, so a differently scaled parent
    // resizes the object.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    owner_.RefreshActiveInHierarchy();
    if (bool nowActive = owner_.activeInHierarchy(); nowActive != wasActive) world.objects().PropagateActive(owner_, nowActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty and "." segments, so "a//b" equals "a/b" and an empty path returns this
        // transform.
        if (part.empty() || part == ".") continue;
        // The first child with the name wins, without backtracking to a namesake.
        auto it = std::find_if(current->children_.begin(), current->children_.end(),
                               [&](Transform* c) { return c->owner_.name == part; });
        if (it == current->children_.end()) return nullptr;
        current = *it;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace engine
