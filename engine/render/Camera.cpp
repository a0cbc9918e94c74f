/*
 * Finds the main camera: the first enabled one tagged "MainCamera" in the current world.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : World::Current().FindObjectsOfType<Camera>())
        if (camera->enabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

}  // namespace engine
