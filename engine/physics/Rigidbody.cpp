/*
 * Holds a body's settings and forwards changes to the PhysicsWorld it is registered with. Each
 * setter stores its value first, so with no world_ the value simply waits in the component.
 * OnEnable registers with the object's world; OnDisable and the destructor both remove, guarded by
 * world_.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/platform/PlatformLog.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Names match exactly, case included; an unknown name returns false and leaves type as it was.
bool ParseEnum(std::string_view name, BodyType& type) {
    if (name == "Dynamic") type = BodyType::Dynamic;
    else if (name == "Kinematic") type = BodyType::Kinematic;
    else if (name == "Static") type = BodyType::Static;
    else return false;
    return true;
}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveRigidbody(*this);
}

Vec3 Rigidbody::velocity() const {
    if (!body_) return {velocity_.x, velocity_.y, 0};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y, 0};
}

// One NaN or infinite component refuses the whole call, so neither velocity_ nor the body changes.
void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y))
        return LogError("Physics", gameObject().name + ": velocity is not finite, ignored");
    velocity_ = velocity.xy();
    // Kinematic and static bodies are not handed the value; it only stays in velocity_.
    if (body_ && bodyType_ == BodyType::Dynamic) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody::SetBodyType(BodyType type) {
    bodyType_ = type;
    Reconfigure();
}
void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    Reconfigure();
}
void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    Reconfigure();
}
void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    Reconfigure();
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    Reconfigure();
}

void Rigidbody::Reconfigure() {
    if (world_) world_->Configure(*this);
}

void Rigidbody::OnEnable() { Physics::Of(gameObject().world()).AddRigidbody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveRigidbody(*this);
}

}  // namespace engine
