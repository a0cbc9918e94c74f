#pragma once
#include "engine/render/Camera.h"
#include "game/player/ICarryState.h"
#include "game/player/PlayerMovementControllerBase.h"

namespace game {

/// The hand of hand mode: follows the joystick continuously (a released joystick stops
/// it), turns to face the pointer, and grabs an item the moment it touches one.
class PlayerMovementControllerForDorOziz : public PlayerMovementControllerBase, public ICarryState {
public:
    static constexpr std::string_view kTypeName = "PlayerMovementControllerForDorOziz";
    /// Where a grabbed item sits in the hand, for the plain hand and the stickman doctor.
    static constexpr engine::Vec3 kCarryOffset{1.5f, 0.3f, 0};
    static constexpr engine::Vec3 kStickmanCarryOffset{1, 0.2f, 0};
    static constexpr float kCarryScale = 0.75f;

    engine::Ref<engine::Camera> cam;
    /// An item is attached to the hand.
    bool collected = false;

    template <class V>
    void Describe(V& v) {
        PlayerMovementControllerBase::Describe(v);
    }

    void Start() override;
    void Update() override;
    void ReleaseItem() override;
    bool IsCarrying() const override { return collected; }

protected:
    void PlaceCarried(engine::Transform& item) override;

private:
    void FacePointer();
};

}  // namespace game
