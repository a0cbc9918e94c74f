#pragma once
#include <vector>

#include "game/level/EGameType.h"
#include "game/rope/RopeBase.h"

namespace game {

/// The hand's rope: anchored at the world origin, with no colour warnings, no point limit
/// and no snap-back. Each delivered item is struck from `collectedItems` (switching on its
/// placeholder in the stickman-doctor variant); the level completes a second after the
/// delivery that empties the list.
class RopeForDorOziz : public RopeBase {
public:
    static constexpr std::string_view kTypeName = "RopeForDorOziz";
    /// Seconds from the last delivery to the level's completion.
    static constexpr float kCompletionDelay = 1;

    /// World units; the minimum wrap distance while following the hand.
    float initialMinCollisionDistance = 0.5f;
    /// World units; the minimum wrap distance while the hand travels home.
    float collectedMinCollisionDistance = 20;
    /// The items still to deliver.
    std::vector<engine::Ref<engine::GameObject>> collectedItems;
    /// Stickman-doctor variant: entry i is shown when entry i of `collectedItems` is delivered.
    std::vector<engine::Ref<engine::GameObject>> stickmanItemPlace;
    EGameType gameType = EGameType::DorOziz;

    template <class V>
    void Describe(V& v) {
        RopeBase::Describe(v);
        v.Field("initialMinCollisionDistance", initialMinCollisionDistance);
        v.Field("collectedMinCollisionDistance", collectedMinCollisionDistance);
        v.Field("collectedItems", collectedItems);
        v.Field("stickmanItemPlace", stickmanItemPlace);
        v.Field("gameType", gameType);
    }

    void Awake() override;

protected:
    float TripCollisionDistance() const override { return collectedMinCollisionDistance; }
    void Deliver(engine::Ref<engine::GameObject> item) override;

private:
    void ShowPlaceholderOf(std::size_t index);
};

}  // namespace game
