/*
 * Declares plain structs whose Describe template hands a visitor each field by name and reference,
 * usually with a RemoteSetting that carries the key to bind it to. The member initialisers are the
 * values in force before anything remote is applied, so a test can tell a bound field from one
 * left alone. kNimbraConfig is the matching module configuration, which names a provider for the
 * keys.
 */
#pragma once
// Configuration assets with a field of every bindable kind, for the remote-settings tests.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/remoteconfig/RemoteConfigAsset.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace nimbratest {

using BrenmoorGames::NimbraModule::RemoteSetting;
using BrenmoorGames::NimbraModule::RemoteSettingParser;

enum class Placement { Top = 0, Bottom = 1, Centered = 2 };

struct PromoSlot {
    std::string id;
    int weight = 0;
    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("weight", weight);
    }
    bool operator==(const PromoSlot&) const = default;
};

struct TunedConfig {
    int count = 5;
    std::int64_t big = 7;
    float ratio = 0.5f;
    double delay = 1.5;
    bool on = true;
    std::string name = "asset";
    // Starts at 1 rather than at the zero enumerator, so a zeroed result cannot pass for the kept
    // default.
    Placement placement = Placement::Bottom;
    std::vector<int> thresholds{1, 2};
    PromoSlot slot{"home", 3};
    int untouched = 9;
    std::string unkeyed = "plain";

    template <class V>
    void Describe(V& v) {
        v.Field("count", count, RemoteSetting{"Count"});
        v.Field("big", big, RemoteSetting{"Big"});
        v.Field("ratio", ratio, RemoteSetting{"Ratio"});
        v.Field("delay", delay, RemoteSetting{"Delay"});
        v.Field("on", on, RemoteSetting{"On"});
        v.Field("name", name, RemoteSetting{"Name"});
        v.Field("placement", placement, RemoteSetting{"Placement"});
        // A list or a struct has no scalar form, so these two fields name the Json parser; the
        // others leave it defaulted.
        v.Field("thresholds", thresholds, RemoteSetting{"Thresholds", RemoteSettingParser::Json});
        v.Field("slot", slot, RemoteSetting{"Slot", RemoteSettingParser::Json});
        // Described without a RemoteSetting, so the visitor gets the field but no key for it.
        v.Field("untouched", untouched);
        // A key of blanks only, and kNimbraConfig maps no such key.
        v.Field("unkeyed", unkeyed, RemoteSetting{"  "});
    }
};

/// Shares "Count" and "Name" with TunedConfig; its "Name" field overrides the default.
struct SharingConfig {
    int count = 50;
    std::string name = "sharing";
    template <class V>
    void Describe(V& v) {
        v.Field("count", count, RemoteSetting{"Count"});
        v.Field("name", name, RemoteSetting{"Name", RemoteSettingParser::None, true});
    }
};

/// Binds like any asset; its base names the Admost provider.
struct AdmostTunedConfig : BrenmoorGames::NimbraModule::AdmostRemoteConfigAsset {
    int cap = 2;
    template <class V>
    void Describe(V& v) {
        v.Field("cap", cap, RemoteSetting{"Cap"});
    }
};

/// Every key of TunedConfig mapped to the provider "Scripted".
inline const char* kNimbraConfig = R"({"Enabled": true, "settingProviderMap": {
    "Count": "Scripted", "Big": "Scripted", "Ratio": "Scripted", "Delay": "Scripted", "On": "Scripted",
    "Name": "Scripted", "Placement": "Scripted", "Thresholds": "Scripted", "Slot": "Scripted"}})";

}  // namespace nimbratest
