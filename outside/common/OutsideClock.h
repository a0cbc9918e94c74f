#pragma once
// The time the substitutes' latencies run on. In a window it is the wall clock; headless,
// the app drives it with the engine's real time each frame, so an answer arrives at the
// same frame in every run with the same seed, however fast the frames are computed.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace outside {

class SdkWorker;

class OutsideClock {
public:
    /// Seconds of the wall clock since the clock was made.
    static std::shared_ptr<OutsideClock> Wall();
    /// Stands still until Advance moves it.
    static std::shared_ptr<OutsideClock> Driven();

    bool driven() const { return driven_; }
    double Now() const;

    /// Sets the time of a driven clock (never backwards) and returns once every worker on it
    /// has run the tasks due by then. Main thread; worker tasks must not wait for it.
    void Advance(double seconds);

private:
    friend class SdkWorker;
    explicit OutsideClock(bool driven);
    void Attach(SdkWorker* worker);
    void Detach(SdkWorker* worker);

    const bool driven_;
    const double wallStart_;
    mutable std::mutex mutex_;
    double now_ = 0;
    std::vector<SdkWorker*> workers_;
};

}  // namespace outside
