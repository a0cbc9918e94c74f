#pragma once
// The device's local wall-clock time, which the notification module, its delivery window and
// the notification service read. A tester moves it (`--now`) to try any hour of the day; it
// then runs on from there. Any thread.
#include <atomic>
#include <chrono>
#include <ctime>

namespace BrenmoorGames::NotaraModule {

/// A local wall-clock reading, kept as a time point counted as if the reading were UTC (no
/// zone), so hours and minutes come straight out of it.
using LocalDateTime = std::chrono::system_clock::time_point;

class DeviceTime {
public:
    static LocalDateTime Now() { return SystemNow() + std::chrono::seconds(shift_.load()); }
    /// From now on the clock reads `at` and runs on from there.
    static void SetNow(LocalDateTime at) {
        shift_ = std::chrono::duration_cast<std::chrono::seconds>(at - SystemNow()).count();
    }
    static void Reset() { shift_ = 0; }

private:
    static LocalDateTime SystemNow() {
        const auto utc = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
        std::tm local{};
        localtime_r(&seconds, &local);
        return std::chrono::time_point_cast<std::chrono::seconds>(utc) + std::chrono::seconds(local.tm_gmtoff);
    }

    static inline std::atomic<long long> shift_{0};
};

}  // namespace BrenmoorGames::NotaraModule
