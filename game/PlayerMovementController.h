#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"

namespace game {

class Rope;

/// Moves the creature's body with the on-screen joystick while exactly one finger is on
/// the screen (only in frames in which it moves; a finger held still stops the body), turns
/// the rope green while the body touches an item, and picks the item up when the finger
/// lifts on it.
class PlayerMovementController : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PlayerMovementController";
    /// Where a picked-up item sits on the body.
    static constexpr engine::Vec3 kCarryOffset{0, 0.5f, 0};

    engine::Ref<engine::Rigidbody> playerRgbd;
    engine::Ref<engine::Joystick> joystick;
    /// The body touches the item in `collectible`.
    bool isCollectible = false;
    engine::Ref<engine::LineRenderer> rope;
    engine::Ref<engine::Collider> collectible;
    engine::Ref<Rope> _rope;
    /// World units per second at full joystick deflection.
    float movementSpeed = 10;

    template <class V>
    void Describe(V& v) {
        v.Field("joystick", joystick);
        v.Field("rope", rope);
        v.Field("movementSpeed", movementSpeed);
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Attaches `item` to the body and sends the body home along the rope.
    void Collect(engine::GameObject& item);

private:
    void SetVelocity(engine::Vec3 velocity);
    void SetRopeColor(engine::Color color);
    engine::Color RopeMaterialColor() const;
};

}  // namespace game
