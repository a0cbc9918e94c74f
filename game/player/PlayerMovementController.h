#pragma once
#include "game/player/PlayerMovementControllerBase.h"

namespace game {

/// Moves the creature's body with the on-screen joystick while exactly one finger is on
/// the screen (only in frames in which it moves; a finger held still stops the body), and
/// picks the touched item up when the finger lifts on it.
class PlayerMovementController : public PlayerMovementControllerBase {
public:
    static constexpr std::string_view kTypeName = "PlayerMovementController";
    /// Where a picked-up item sits on the body.
    static constexpr engine::Vec3 kCarryOffset{0, 0.5f, 0};

    template <class V>
    void Describe(V& v) {
        PlayerMovementControllerBase::Describe(v);
    }

    void Update() override;

protected:
    void PlaceCarried(engine::Transform& item) override { item.localPosition = kCarryOffset; }
};

}  // namespace game
