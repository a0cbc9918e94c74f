/*
 * Holds the daily delivery window and ties it, along with the enabled flag, to remote setting
 * keys, so the values below are only starting points.
 */
#pragma once
#include "sdk/core/lifecycle/ModuleConfig.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::NotaraModule {

class NotaraConfig final : public Toolkin::ModuleConfig {
public:
    /// The delivery window, in hours of the local day; both ends are valid times.
    float timeRangeStart = 7;
    // Fractions are parts of an hour: 21.5 allows times up to and including 21:30. The start must
    // not exceed the end, since 22 to 7 would refuse every time of day.
    float timeRangeEnd = 22;

    bool InternetRequired() const override { return false; }

    template <class V>
    void Describe(V& v) {
        using NimbraModule::RemoteSetting;
        using NimbraModule::RemoteSettingParser;
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled, RemoteSetting{"notificationsEnabled", RemoteSettingParser::None, true});
        v.Field("timeRangeStart", timeRangeStart, RemoteSetting{"notificationTimeRangeStart", RemoteSettingParser::None, true});
        v.Field("timeRangeEnd", timeRangeEnd, RemoteSetting{"notificationTimeRangeEnd", RemoteSettingParser::None, true});
    }
};

}  // namespace BrenmoorGames::NotaraModule
