#pragma once
// Reads the reply of a geolocation endpoint into the privacy area it names. Whatever the
// server sent (not JSON, a missing or mistyped field, invalid UTF-8), the outcome is an area
// or a message saying why there is none; nothing throws.
#include <string>
#include <string_view>
#include <variant>

#include "sdk/consent/DataUsageConsentConfig.h"

namespace BrenmoorGames::ConsentModule {

class GeolocationReply {
public:
    using Area = DataUsageConsentConfig::Area;
    using EEAUrl = DataUsageConsentConfig::EEAUrl;

    /// The area, or the reason the reply cannot be read.
    using Outcome = std::variant<Area, std::string>;

    static Outcome Parse(EEAUrl endpoint, std::string_view body);

private:
    /// `is_request_in_eea_or_unknown`: true is the EEA, false is Safe.
    static Outcome ParseEEAInfo(std::string_view body);
    /// `identifier`, compared upper-cased: "GDPR" is the EEA, "CCPA" California, else Safe.
    static Outcome ParseEngineGDPRInfo(std::string_view body);
};

}  // namespace BrenmoorGames::ConsentModule
