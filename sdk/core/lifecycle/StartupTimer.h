#pragma once
#include <chrono>

namespace BrenmoorGames::Toolkin {

/// The start and end of an initialization on one clock (the time base differs by kind).
template <class Clock>
class StartupTimer {
public:
    void Start() { start_ = end_ = Clock::now(); }
    void Stop() { end_ = Clock::now(); }
    double Seconds() const { return std::chrono::duration<double>(end_ - start_).count(); }

private:
    typename Clock::time_point start_{}, end_{};
};

}  // namespace BrenmoorGames::Toolkin
