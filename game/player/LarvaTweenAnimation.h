#pragma once
#include "engine/core/GameObject.h"

namespace game {

/// The creature's wiggle: once a second its three segments turn back to their starting
/// angles one after the other, then swing out together.
class LarvaTweenAnimation : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LarvaTweenAnimation";
    static constexpr float kRepeatSeconds = 1;
    static constexpr float kSettleSeconds = 0.2f;  // per segment, one after the other
    static constexpr float kSwingSeconds = 0.3f;   // all three at once
    static constexpr float kSwingDegrees = 15;

    engine::Ref<engine::GameObject> topPiece;
    engine::Ref<engine::GameObject> middlePiece;
    engine::Ref<engine::GameObject> bottomPiece;
    /// Local Euler angles in degrees, recorded at start.
    engine::Vec3 topPieceInitialRotation{};
    engine::Vec3 middlePieceInitialRotation{};
    engine::Vec3 bottomPieceInitialRotation{};

    template <class V>
    void Describe(V& v) {
        v.Field("topPiece", topPiece);
        v.Field("middlePiece", middlePiece);
        v.Field("bottomPiece", bottomPiece);
    }

    void Start() override;
    void LarvaTween();

private:
    void Wiggle();
};

}  // namespace game
