#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/render/SkeletonAnimation.h"
#include "game/rope/Collectible.h"

namespace game {

class GameManager;
class IBootState;
class IHintPlanner;

/// The root component of every level template: places the camera, collects the items to
/// bring home, plays the level character's animations as items arrive, and raises the
/// level's start, complete and fail events.
class Level : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Level";

    struct RigAnimSequence {
        float startDelay = 0;
        std::string animToPlay;
        bool isLoop = false;
        template <class V>
        void Describe(V& v) {
            v.Field("startDelay", startDelay);
            v.Field("animToPlay", animToPlay);
            v.Field("isLoop", isLoop);
        }
    };
    struct AnimSequence {
        std::vector<RigAnimSequence> animSeq;
        template <class V>
        void Describe(V& v) {
            v.Field("animSeq", animSeq);
        }
    };

    static inline engine::Event<> startLevelEvent;
    static inline engine::Event<> complateLevelEvent;
    static inline engine::Event<> failLevelEvent;
    static inline engine::Event<> OnCollectibleCollected;

    GameManager* gameManager = nullptr;
    const IBootState* appInitialize = nullptr;
    engine::Vec3 cameraOffset{0, 0, -10};
    int orthSize = 10;
    std::vector<engine::Ref<Collectible>> collectibles;
    /// The level's animated character; absent in levels without one.
    engine::Ref<engine::SkeletonAnimation> rigAnimator;
    std::string startAnimation;
    std::string endAnimation;
    bool startAnimationLoop = false;
    bool endAnimationLoop = false;
    AnimSequence animSequence;
    int completedAnimations = 0;
    /// Seconds from an arrival home to OnCollectibleCollected.
    float delay = 0;
    std::vector<engine::RoutineHandle> currentAwaitingAnims;

    template <class V>
    void Describe(V& v) {
        v.Field("cameraOffset", cameraOffset);
        v.Field("orthSize", orthSize);
        v.Field("rigAnimator", rigAnimator);
        v.Field("startAnimation", startAnimation);
        v.Field("endAnimation", endAnimation);
        v.Field("startAnimationLoop", startAnimationLoop);
        v.Field("endAnimationLoop", endAnimationLoop);
        v.Field("animSequence", animSequence);
        v.Field("completedAnimations", completedAnimations);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ComplateLevel();
    void FailLevel();
    /// Writes the hint line and shows the route to the next item when a planner is set.
    void ShowHint();
    /// Where hints get their route; null (the default) shows none. Not owned.
    static void UseHintPlanner(IHintPlanner* planner) { hintPlanner_ = planner; }
    void AddCollectiblesToList();
    void CheckLevelEnd();
    /// Plays the animation sequence of one delivered item; OnCollectibleCollected follows
    /// after the last entry's start delay. Cancels the steps of a collect still pending.
    void CollectAnimation();

private:
    static inline IHintPlanner* hintPlanner_ = nullptr;

    static void Raise(const engine::Event<>& event);
    engine::Routine RaiseCollectedAfter(float seconds);
};

}  // namespace game
