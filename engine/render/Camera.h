#pragma once
#include "engine/core/GameObject.h"

namespace engine {

/// An orthographic camera looking down the z axis; it sees `orthographicSize` world units
/// from the centre to the top edge.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    template <class V>
    void Describe(V& v) {
        v.Field("orthographicSize", orthographicSize);
        v.Field("backgroundColor", backgroundColor);
    }
};

}  // namespace engine
