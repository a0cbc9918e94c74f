/*
 * Gives one wall-clock reading in either of two modes: the system clock plus a shift, or a start
 * reading plus the seconds stepped since. The flag driven_ picks the mode for reading and setting
 * alike.
 */
#include "engine/time/WallClock.h"

namespace engine {
namespace {
WallClock::duration Ticks(double seconds) {
    return std::chrono::round<WallClock::duration>(std::chrono::duration<double>(seconds));
}
}  // namespace

WallClock::time_point WallClock::now() {
    if (driven_.load()) return time_point(duration(drivenFrom_.load()) + Ticks(drivenSeconds_.load()));
    return std::chrono::system_clock::now() + duration(shift_.load());
}

void WallClock::SetNow(time_point at) {
    if (driven_.load()) {
        drivenFrom_ = at.time_since_epoch().count();
        drivenSeconds_ = 0;
        return;
    }
    shift_ = (at - std::chrono::system_clock::now()).count();
}

void WallClock::DriveByFrames() {
    if (driven_.load()) return;
    // now() still reads the shifted system clock here; driven_ is set last, so another thread that
    // sees it finds the start in place.
    drivenFrom_ = now().time_since_epoch().count();
    drivenSeconds_ = 0;
    driven_ = true;
}

void WallClock::FrameStepped(double realSeconds) {
    if (!driven_.load() || realSeconds <= 0) return;
    drivenSeconds_ = drivenSeconds_.load() + realSeconds;  // main thread only writes it
}

void WallClock::Reset() {
    driven_ = false;
    shift_ = 0;
    drivenFrom_ = 0;
    drivenSeconds_ = 0;
}

}  // namespace engine
