#pragma once
#include "game/rope/RopeBase.h"

namespace game {

/// The creature's stretched body: the rope runs from the mouth anchor, warns by colour as
/// its point count nears `maxLineSize` and snaps back to a straight line past it; on
/// arrival home it hides until the level's collect animation lets play go on.
class Rope : public RopeBase {
public:
    static constexpr std::string_view kTypeName = "Rope";
    /// Minimum wrap distance while travelling home, and after each arrival.
    static constexpr float kTripCollisionDistance = 20;
    static constexpr float kFollowCollisionDistance = 1.5f;

    template <class V>
    void Describe(V& v) {
        RopeBase::Describe(v);
    }

    void UpdateRopePositions() override;
    void RopeColorBehaviour();

protected:
    void FollowAnchor() override;
    float TripCollisionDistance() const override { return kTripCollisionDistance; }
    void OnArrivedHome() override;
    void Deliver(engine::Ref<engine::GameObject> item) override;

private:
    void SnapBack();
};

}  // namespace game
