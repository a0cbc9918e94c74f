/*
 * Offers two time sources behind one interface: a wall clock measures from its own creation, while
 * a driven one returns a stored number that Advance moves. Advance is also a barrier, handing the
 * new time to the attached workers in turn and waiting for each.
 */
#include "outside/common/OutsideClock.h"

#include <algorithm>
#include <chrono>

#include "outside/common/SdkWorker.h"

namespace outside {
namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

OutsideClock::OutsideClock(bool driven) : driven_(driven), wallStart_(WallSeconds()) {}

std::shared_ptr<OutsideClock> OutsideClock::Wall() { return std::shared_ptr<OutsideClock>(new OutsideClock(false)); }
std::shared_ptr<OutsideClock> OutsideClock::Driven() { return std::shared_ptr<OutsideClock>(new OutsideClock(true)); }

double OutsideClock::Now() const {
    if (!driven_) return WallSeconds() - wallStart_;
    std::lock_guard lock(mutex_);
    return now_;
}

void OutsideClock::Advance(double seconds) {
    if (!driven_) return;
    std::vector<SdkWorker*> workers;
    {
        std::lock_guard lock(mutex_);
        // Advance(2.0) after Advance(3.0) leaves now_ at 3.0, and the workers catch up to 3.0.
        now_ = std::max(now_, seconds);
        seconds = now_;
        workers = workers_;
    }
    // Runs without mutex_, because the workers being waited for call Now(), which takes it.
    for (SdkWorker* worker : workers) worker->CatchUp(seconds);
}

void OutsideClock::Attach(SdkWorker* worker) {
    std::lock_guard lock(mutex_);
    workers_.push_back(worker);
}

void OutsideClock::Detach(SdkWorker* worker) {
    std::lock_guard lock(mutex_);
    std::erase(workers_, worker);
}

}  // namespace outside
