#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;

/// Base of the shapes that give an object a body in the physics world. A trigger reports
/// overlaps; a solid collider also blocks. A collider belongs to the nearest Rigidbody on
/// its object or a parent, or else to a static body of its own. Disabling the component
/// (or its object) takes it out of the simulation.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Takes effect for the next step; overlaps in progress end without an exit callback.
    void SetTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    template <class V>
    void Describe(V& v) {
        v.Field("isTrigger", isTrigger_);
        v.Field("friction", friction_);
        v.Field("bounciness", bounciness_);
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Adds this collider's shapes, given in the object's local space.
    virtual void BuildShapes(ShapeBuilder&) const {}
    /// Re-creates the shapes after a change of geometry.
    void Rebuild();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while the collider is in the simulation
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;  // a static body made for this collider alone
    std::vector<b2Fixture*> fixtures_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

}  // namespace engine
