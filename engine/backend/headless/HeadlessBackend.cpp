#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/World.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"

namespace engine {

int64_t HeadlessRun::Run(World& world) const {
    const double step = 1.0 / framesPerSecond;
    int64_t ran = 0;
    while ((!frames || ran < *frames) && !Application::Get().quitRequested()) {
        // A real request takes wall time, which fixed frames do not: game time stands still
        // until it is answered, so every time-out counted in game time replays.
        if (auto* web = WebRequests::Find(world)) web->WaitForInFlight();
        if (beforeFrame) beforeFrame(world.clock.frameCount() + 1);
        world.Step(step);
        ++ran;
    }
    return ran;
}

}  // namespace engine
