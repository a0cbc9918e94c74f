/*
 * Keeps a collider's place in the simulation in line with its state: enabling adds it, disabling
 * or destroying removes it, and a changed setting removes and adds it again.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Rebuild();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    Rebuild();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Rebuild();
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? world_->AttachedRigidbody(*this) : nullptr; }

void Collider::OnEnable() { Physics::Of(gameObject().world()).AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Rebuild() {
    if (!world_) return;
    // Held in a local because RemoveCollider sets world_ to null before AddCollider is called.
    PhysicsWorld& world = *world_;
    world.RemoveCollider(*this);
    world.AddCollider(*this);
}

}  // namespace engine
