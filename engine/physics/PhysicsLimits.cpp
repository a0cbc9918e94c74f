/*
 * Formats numbers and object paths for messages about rejected bodies and colliders.
 */
#include "engine/physics/PhysicsLimits.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

std::string PhysicsLimits::Text(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void PhysicsLimits::Report(const GameObject& object, const std::string& why) {
    std::string path = object.name;
    // Each parent goes in front of what is there: "Left", then "Walls/Left", then
    // "Level3/Walls/Left".
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    LogError("Physics", path + ": " + why + ", left out of the simulation");
}

}  // namespace engine
