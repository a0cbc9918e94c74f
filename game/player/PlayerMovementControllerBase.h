#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"

namespace game {

class RopeBase;

/// What the classic creature's body and the hand do alike: they move their rigid body by
/// the on-screen joystick, turn the rope green while they touch an item, and on pick-up
/// take the item along and start the rope's trip home. When and how they move differ.
class PlayerMovementControllerBase : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> playerRgbd;
    engine::Ref<engine::Joystick> joystick;
    /// The body touches the item in `collectible`.
    bool isCollectible = false;
    engine::Ref<engine::LineRenderer> rope;
    engine::Ref<engine::Collider> collectible;
    engine::Ref<RopeBase> _rope;
    /// World units per second at full joystick deflection.
    float movementSpeed = 10;

    template <class V>
    void Describe(V& v) {
        v.Field("joystick", joystick);
        v.Field("rope", rope);
        v.Field("movementSpeed", movementSpeed);
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Attaches `item` to the body and sends the body home along the rope.
    void Collect(engine::GameObject& item);
    /// The rope has delivered the item: the body is free again.
    virtual void ReleaseItem();

protected:
    /// Places an item just made a child of the body.
    virtual void PlaceCarried(engine::Transform& item) = 0;
    void SetVelocity(engine::Vec3 velocity);
    /// The joystick's direction at `movementSpeed`; zero while it is released.
    engine::Vec3 JoystickVelocity() const;
    void SetRopeColor(engine::Color color);
    engine::Color RopeMaterialColor() const;
};

}  // namespace game
