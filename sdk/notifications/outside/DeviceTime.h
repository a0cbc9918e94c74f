#pragma once
// The device's local wall-clock time, which the notification module, its delivery window and
// the notification service read: the engine's wall clock in the device's time zone. A tester
// moves it (`--now`) to try any hour of the day; it then runs on from there. Any thread.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/WallClock.h"

namespace BrenmoorGames::NotaraModule {

/// A local wall-clock reading, kept as a time point counted as if the reading were UTC (no
/// zone), so hours and minutes come straight out of it.
using LocalDateTime = std::chrono::system_clock::time_point;

class DeviceTime {
public:
    static LocalDateTime Now() {
        const auto utc = std::chrono::time_point_cast<std::chrono::seconds>(engine::WallClock::now());
        const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
        std::tm local{};
        localtime_r(&seconds, &local);
        return utc + std::chrono::seconds(local.tm_gmtoff);
    }
    /// From now on the clock reads `at` and runs on from there.
    static void SetNow(LocalDateTime at) {
        // mktime reads the fields in the device's zone, daylight saving included.
        const std::time_t asIfUtc = std::chrono::system_clock::to_time_t(at);
        std::tm fields{};
        gmtime_r(&asIfUtc, &fields);
        fields.tm_isdst = -1;
        engine::WallClock::SetNow(std::chrono::system_clock::from_time_t(std::mktime(&fields)));
    }
    static void Reset() { engine::WallClock::Reset(); }
};

/// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" as a local reading; nullopt for any other
/// text or a date or time that does not exist.
inline std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
    if (text.size() != 16 && text.size() != 19) return std::nullopt;
    auto number = [&](std::size_t at, std::size_t digits) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const bool separators = text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
                            (text.size() == 16 || text[16] == ':');
    auto year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2), minute = number(14, 2);
    auto second = text.size() == 19 ? number(17, 2) : std::optional<int>(0);
    if (!separators || !year || !month || !day || !hour || !minute || !second) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second);
}

/// "YYYY-MM-DD HH:MM:SS".
inline std::string FormatLocalDateTime(LocalDateTime at) {
    using namespace std::chrono;
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(at - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace BrenmoorGames::NotaraModule
