/*
 * Each record names its stored tag in kRecordName and passes its members to a visitor in Describe,
 * which lets one field list serve both writing and reading. SampleSchedule fills such a record for
 * round-trip tests, which compare with the defaulted operator==. The strings given to Field are
 * the stored names, so changing one changes the format.
 */
#pragma once
// Module-style records for the store tests: nested records, lists, maps, enums, dates.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sdk/core/vaultry/RecordName.h"
#include "sdk/core/vaultry/Value.h"

namespace testrecords {

enum class Channel : std::uint8_t { Default, Promotions, Reminders };

struct Reward {
    static constexpr BrenmoorGames::VaultryModule::RecordName kRecordName{"Reward"};

    std::string item;
    std::int32_t amount = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("item", item);
        v.Field("amount", amount);
    }
    bool operator==(const Reward&) const = default;
};

struct Schedule {
    static constexpr BrenmoorGames::VaultryModule::RecordName kRecordName{"Schedule"};

    std::string id;
    BrenmoorGames::VaultryModule::DateTime fireAt{};
    Channel channel = Channel::Default;
    std::vector<Reward> rewards;
    std::map<std::string, double> weights;
    std::int64_t revenueMicros = 0;

    template <class V>
    void Describe(V& v) {
        // Stored fields keep the order of these calls, which a conversion test checks by name.
        v.Field("id", id);
        v.Field("fireAt", fireAt);
        v.Field("channel", channel);
        v.Field("rewards", rewards);
        v.Field("weights", weights);
        v.Field("revenueMicros", revenueMicros);
    }
    bool operator==(const Schedule&) const = default;
};

inline Schedule SampleSchedule() {
    using namespace std::chrono;
    // Several values expose loss on a round trip: the time has nanoseconds, and 9'000'000'123
    // doesn't fit in 32 bits.
    return Schedule{
        "daily-bonus",
        system_clock::time_point(sys_days(year(2024) / 3 / 14).time_since_epoch() + hours(9) + nanoseconds(123456789)),
        Channel::Reminders,
        {{"hint", 3}, {"skip", 1}},
        {{"morning", 0.25}, {"evening", 0.75}},
        9'000'000'123LL,
    };
}

}  // namespace testrecords
