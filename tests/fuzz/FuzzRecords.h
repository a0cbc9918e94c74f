/*
 * Supplies records that can be filled from arbitrary JSON. Each Describe passes its members, with
 * their JSON names, to a visitor; AdsSettings holds AdUnit records in a list and in a map, so a
 * visitor that descends into them meets nested Describe calls.
 */
#pragma once
// A configuration record with the shapes the field list reads: nested records, lists,
// string maps, named enums, integers of several widths, vectors and colours.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldList.h"
#include "sdk/core/logging/LoggerConfig.h"

namespace fuzzing {

enum class Placement : std::uint8_t { Top, Bottom };

// Matches exact, case-sensitive names. Any other text returns false and leaves placement as it
// was.
inline bool ParseEnum(std::string_view name, Placement& placement) {
    if (name == "Top") placement = Placement::Top;
    else if (name == "Bottom") placement = Placement::Bottom;
    else return false;
    return true;
}

struct AdUnit {
    std::string id;
    std::int64_t floorMicros = 0;
    // Holds 0 to 255, so a JSON number such as 300 does not fit.
    std::uint8_t retries = 0;
    Placement placement = Placement::Bottom;

    // A template, so that any visitor type with a suitable Field method can walk the same list.
    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("floorMicros", floorMicros);
        v.Field("retries", retries);
        v.Field("placement", placement);
    }
};

struct AdsSettings {
    bool adsEnabled = true;
    int interstitialShowCap = 0;
    float delay = 0;
    double ecpm = 0;
    engine::Vec2 offset;
    engine::Color tint;
    std::vector<AdUnit> units;
    std::map<std::string, AdUnit> byCountry;
    // A container directly inside another, with no record between them.
    std::map<std::string, std::vector<int>> caps;
    BrenmoorGames::Utilities::LoggerConfig logging;

    template <class V>
    void Describe(V& v) {
        v.Field("adsEnabled", adsEnabled);
        v.Field("interstitialShowCap", interstitialShowCap);
        v.Field("delay", delay);
        v.Field("ecpm", ecpm);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("units", units);
        v.Field("byCountry", byCountry);
        v.Field("caps", caps);
        v.Field("logging", logging);
    }
};

}  // namespace fuzzing
