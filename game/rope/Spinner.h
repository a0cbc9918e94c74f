#pragma once
#include "engine/core/GameObject.h"

namespace game {

/// A turning progress image.
class Spinner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Spinner";

    engine::Ref<engine::GameObject> Progress;
    float RotationSpeed = 100;  // degrees per second

    template <class V>
    void Describe(V& v) {
        v.Field("Progress", Progress);
        v.Field("RotationSpeed", RotationSpeed);
    }

    void Update() override;
};

}  // namespace game
