#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

/// Position, rotation and scale relative to the parent, and the ordered children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    // Inline, with the walk up only for children: physics and the rope read these every step.
    Vec3 position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Rotates about the local z axis by `degrees`.
    void RotateZ(float degrees) { localRotation = localRotation * Quat::AngleAxis(degrees, {0, 0, 1}); }

    Transform* parent() const { return parent_; }
    /// Moves this object under `parent` (null: to its scene's roots), keeping the world
    /// position unless `worldPositionStays` is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return children_.at(i); }
    /// Child by path "a/b/c" of names; null when a segment is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class ObjectLifecycle;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
