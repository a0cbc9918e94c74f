#pragma once
#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "game/player/ICarryState.h"

namespace game {

class Level;

/// A hazard of hand mode: the first solid touch by the empty hand fails the level.
class Saw : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Saw";

    engine::Ref<Level> level;
    bool isCollided = false;

    template <class V>
    void Describe(V& v) {
        v.Field("level", level);
    }

    void OnCollisionEnter(engine::Collision& collision) override;
};

}  // namespace game
