#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace game {

/// An item the player brings home. When the object tagged `collectTag` touches it, its
/// trigger turns solid.
class Collectible : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Collectible";

    std::string collectTag = "Player";

    template <class V>
    void Describe(V& v) {
        v.Field("collectTag", collectTag);
    }

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
