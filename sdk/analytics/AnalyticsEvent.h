#pragma once
#include <string>

namespace BrenmoorGames::TallioModule {

/// One entry of the event catalogue: the tokens the outside services know an event by.
struct AnalyticsEvent {
    /// The name services other than Adjust use (the Firebase event name).
    std::string token;
    std::string _adjustToken;
    bool _overrideAdjustTokenForIOS = false;
    std::string _adjustTokenIOS;
    bool isConversionEvent = false;
    int conversionValue = 0;

    /// The Adjust token on the given platform: iOS takes its own when overridden.
    const std::string& AdjustTokenOn(bool android) const {
        return _overrideAdjustTokenForIOS && !android ? _adjustTokenIOS : _adjustToken;
    }
    /// This build runs with the Android settings (its app token is androidAppToken).
    const std::string& adjustToken() const { return AdjustTokenOn(true); }

    template <class V>
    void Describe(V& v) {
        v.Field("token", token);
        v.Field("_adjustToken", _adjustToken);
        v.Field("_overrideAdjustTokenForIOS", _overrideAdjustTokenForIOS);
        v.Field("_adjustTokenIOS", _adjustTokenIOS);
        v.Field("isConversionEvent", isConversionEvent);
        v.Field("conversionValue", conversionValue);
    }
};

}  // namespace BrenmoorGames::TallioModule
