/*
 * Declares the level component with its template data and the events through which other objects
 * follow it. The Describe methods hand the configurable members to a visitor by name, nested
 * sequences included; the remaining members are runtime state. Start fills the collaborators and
 * the item list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/Collectible.h"

namespace game {

class GameManager;
class IBootState;
class SkeletonAnimation;

/// The root component of every level template: places the camera, collects the items to
/// bring home, and raises the level's start, complete and fail events.
class Level : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Level";

    // One animation step; steps are grouped in order by AnimSequence.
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

    // The events are static, so one set serves every level instance. Subscribers need no pointer
    // to a level, but they must unsubscribe when they go away, as Rope does in OnDisable.
    static inline engine::Event<> startLevelEvent;
    static inline engine::Event<> complateLevelEvent;
    static inline engine::Event<> failLevelEvent;
    static inline engine::Event<> OnCollectibleCollected;

    GameManager* gameManager = nullptr;
    const IBootState* appInitialize = nullptr;
    // Used as the camera's position as it stands, not added to the level's own position.
    engine::Vec3 cameraOffset{0, 0, -10};
    int orthSize = 10;
    // Weak references: an entry whose item was destroyed yields null from Get().
    std::vector<engine::Ref<Collectible>> collectibles;
    std::string startAnimation;
    std::string endAnimation;
    bool startAnimationLoop = false;
    bool endAnimationLoop = false;
    AnimSequence animSequence;
    int completedAnimations = 0;
    float delay = 0;
    std::vector<engine::RoutineHandle> currentAwaitingAnims;

    template <class V>
    void Describe(V& v) {
        // The strings are the names by which template data refers to the members; renaming one
        // breaks existing data.
        v.Field("cameraOffset", cameraOffset);
        v.Field("orthSize", orthSize);
        v.Field("startAnimation", startAnimation);
        v.Field("endAnimation", endAnimation);
        v.Field("startAnimationLoop", startAnimationLoop);
        v.Field("endAnimationLoop", endAnimationLoop);
        v.Field("animSequence", animSequence);
        v.Field("completedAnimations", completedAnimations);
    }

    void Start() override;
    void Update() override;

    void ComplateLevel();
    void FailLevel();
    void ShowHint();
    void AddCollectiblesToList();
    void CheckLevelEnd();

private:
    static void Raise(const engine::Event<>& event);
};

}  // namespace game
