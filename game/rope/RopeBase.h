#pragma once
#include "engine/haptics/HapticPreset.h"
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class Collider;
}

namespace game {

class SoundManager;

class Level;
class PlayerMovementControllerBase;

/// What the classic rope and the hand's rope do alike: a polyline from an anchor to the
/// moving body that wraps around obstacles on `collMask` and unwraps when the line clears,
/// carries the body home along its own path after a pick-up, and hands the item over on
/// arrival. The kinds differ in their anchor, their length behaviour and their delivery.
///
/// `ropePositions`: [0] the anchor, [1 … n−2] wrap points from the anchor outwards, [n−1]
/// the body's position when the last wrap point was added. The drawn rope's last point
/// follows the body.
class RopeBase : public engine::Component {
public:
    /// Travel speed of the body on its way home, world units per second.
    static constexpr float kTripSpeed = 100;
    /// Seconds of every colour change of the rope.
    static constexpr float kColorTweenSeconds = 0.5f;
    /// World units: a line reaching an outline this close to its end is still clear.
    static constexpr float kOutlineTolerance = 0.01f;
    /// Seconds the delivered item stays visible at home.
    static constexpr float kDeliverySeconds = 0.2f;

    /// Raised by the classic rope when a delivered item has been deactivated.
    static inline engine::Event<> CheckLevelEnd;

    engine::Ref<Level> level;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::LineRenderer> rope;
    engine::LayerMask collMask = 0;
    /// World units.
    float minCollisionDistance = 0.5f;
    std::vector<engine::Vec3> ropePositions;
    int maxLineSize = 150;
    engine::Color maxLineSizeColor1{1, 0.85f, 0.2f, 1};
    engine::Color maxLineSizeColor2{1, 0.5f, 0.1f, 1};
    engine::Color maxLineSizeColor3{1, 0.15f, 0.1f, 1};
    engine::Color maxLineSizeColor4{0.55f, 0, 0, 1};
    engine::Material ropeMaterial;
    float maxSegmentLength = 0;
    engine::Ref<engine::GameObject> mouthFollower;
    engine::Vec3 mouthFollowerOffset{};
    /// From the body's arrival home until play goes on.
    bool playerAnim = false;

    template <class V>
    void Describe(V& v) {
        v.Field("player", player);
        v.Field("rope", rope);
        v.Field("collMask", collMask);
        v.Field("minCollisionDistance", minCollisionDistance);
        v.Field("maxLineSize", maxLineSize);
        v.Field("maxLineSizeColor1", maxLineSizeColor1);
        v.Field("maxLineSizeColor2", maxLineSizeColor2);
        v.Field("maxLineSizeColor3", maxLineSizeColor3);
        v.Field("maxLineSizeColor4", maxLineSizeColor4);
        v.Field("ropeMaterial", ropeMaterial);
        v.Field("maxSegmentLength", maxSegmentLength);
        v.Field("mouthFollower", mouthFollower);
        v.Field("mouthFollowerOffset", mouthFollowerOffset);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Appends `point` and then the body's position, unless `point` is already on the rope.
    void AddPosToRope(engine::Vec3 point);
    /// Hands the point list to the renderer (the classic rope also minds its length here).
    virtual void UpdateRopePositions();
    void LastSegmentGoToPlayerPos();
    void DetectCollisionEnter();
    void DetectCollisionExits();
    /// Sends the body home along the rope; on arrival the body's first child is delivered.
    void MoveToFirstLineIndex();
    /// Play goes on after the level's collect animation.
    void AfterCollect();
    void RestartScene();

    /// The rope's current colour (the polyline material's); white without a renderer.
    engine::Color color() const;
    /// Sets the colour at once; colour changes in progress go on from it.
    void SetColor(engine::Color color);

protected:
    /// Moves point 0 before the rope is drawn; the default keeps the anchor where it is.
    virtual void FollowAnchor() {}
    /// The minimum wrap distance while the body travels home.
    virtual float TripCollisionDistance() const = 0;
    /// What the kind does as the body arrives home, before the item is detached.
    virtual void OnArrivedHome() {}
    /// Runs kDeliverySeconds after the arrival, with the item just detached from the body.
    virtual void Deliver(engine::Ref<engine::GameObject> item) = 0;

    engine::Vec3 BodyPosition() const;
    PlayerMovementControllerBase* Controller() const;
    engine::Collider* BodyCollider() const;
    void TweenColor(engine::Color to, std::function<void()> onComplete = {});
    /// A short sound and vibration as the rope wraps or snaps back; the managers apply the
    /// player's settings, and a scene without them stays silent.
    static void Feedback(void (SoundManager::*sound)(), engine::HapticPreset haptic);

private:
    void Arrive();
};

}  // namespace game
