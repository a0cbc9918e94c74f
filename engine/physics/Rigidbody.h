#pragma once
#include <string_view>

#include "engine/core/GameObject.h"

class b2Body;

namespace engine {

class PhysicsWorld;

/// Dynamic bodies are moved by the simulation and write their pose to the transform;
/// kinematic bodies follow their transform and push dynamic ones; static bodies stay put
/// unless their transform is moved.
enum class BodyType { Dynamic, Kinematic, Static };
bool ParseEnum(std::string_view name, BodyType& type);

/// The body of an object and its children's colliders. The simulation runs in the x–y
/// plane; z stays as the transform has it.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    /// World units per second; z is ignored.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear damping per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    template <class V>
    void Describe(V& v) {
        v.Field("bodyType", bodyType_);
        v.Field("mass", mass_);
        v.Field("gravityScale", gravityScale_);
        v.Field("drag", drag_);
        v.Field("freezeRotation", freezeRotation_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Reconfigure();

    PhysicsWorld* world_ = nullptr;  // set while the body exists
    b2Body* body_ = nullptr;
    Vec2 velocity_{};   // kept while there is no body
    Vec2 writtenPosition_{};  // pose last written to the transform, to notice moves by code
    float writtenAngle_ = 0;
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 0;
    float drag_ = 0;
    bool freezeRotation_ = false;
};

}  // namespace engine
