/*
 * Holds the settings that steer the consent step: which geolocation endpoint is asked, which
 * prompt is instantiated, and where the legal documents are and how they open. A visitor reaches
 * the values through Describe, while the consent manager reads the fields directly. The defaults
 * are usable on their own, and the manager falls back on a default-constructed object for the
 * document addresses when it has no configuration.
 */
#pragma once
#include <string>
#include <string_view>

#include "sdk/consent/outside/ConsentManagementSdk.h"
#include "sdk/core/lifecycle/ModuleConfig.h"

namespace BrenmoorGames::ConsentModule {

class DataUsageConsentConfig final : public Toolkin::ModuleConfig {
public:
    enum class Area { Safe = 0, EuropeEconomicArea = 1, California = 2 };
    /// Which geolocation endpoint is asked.
    enum class EEAUrl { Google = 0, Engine = 1 };

    /// Packaged template of the in-game prompt; it carries a ConsentPromptViewBase.
    std::string PromptTemplate;
    EEAUrl EEADetection = EEAUrl::Google;
    /// Open the documents in the privacy-policy popup rather than the browser.
    bool InGamePopUp = false;
    bool UseNativeTexts = true;
    int AgeRestriction = 16;
    std::string CompanyName = "Brenmoor Games";
    std::string PrivacyPolicyURL = "https://www.brenmoorgames.com/legal/privacy-policy.md";
    std::string TermsAndConditionsURL = "https://www.brenmoorgames.com/legal/terms-and-conditions.md";
    ConsentModule::CmpLayout CmpLayout = ConsentModule::CmpLayout::PopupCenter;
    /// The geolocation endpoints; --sandbox sends them to the sandbox server, keeping the path.
    std::string GoogleGeolocationURL = "https://adservice.google.com/getconfig/pubvendors";
    std::string EngineGeolocationURL = "https://user-lookup.engine-services.invalid/api/v1/user-lookup";

    // Consent is settled offline too: the prompt needs no network.
    bool InternetRequired() const override { return false; }

    // Follows EEADetection, the same value the manager hands to the reply parser, so address and
    // reply format stay paired. The reference points into this object and lives no longer than it.
    const std::string& GeolocationURL() const {
        return EEADetection == EEAUrl::Engine ? EngineGeolocationURL : GoogleGeolocationURL;
    }

    // The base class's fields go first. A field added to this class stays invisible to visitors
    // until it is listed here too.
    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled);
        v.Field("PromptTemplate", PromptTemplate);
        v.Field("EEADetection", EEADetection);
        v.Field("InGamePopUp", InGamePopUp);
        v.Field("UseNativeTexts", UseNativeTexts);
        v.Field("AgeRestriction", AgeRestriction);
        v.Field("CompanyName", CompanyName);
        v.Field("PrivacyPolicyURL", PrivacyPolicyURL);
        v.Field("TermsAndConditionsURL", TermsAndConditionsURL);
        v.Field("CmpLayout", CmpLayout);
        v.Field("GoogleGeolocationURL", GoogleGeolocationURL);
        v.Field("EngineGeolocationURL", EngineGeolocationURL);
    }

    friend constexpr std::string_view ToString(Area area) {
        switch (area) {
            case Area::Safe: return "Safe";
            case Area::EuropeEconomicArea: return "EuropeEconomicArea";
            case Area::California: return "California";
        }
        return "Safe";
    }
    friend constexpr std::string_view ToString(EEAUrl url) { return url == EEAUrl::Engine ? "Engine" : "Google"; }
    // Matches case-sensitively: "Engine" sets the value and returns true, while "engine" returns
    // false and leaves `url` as it was. The accepted names are those ToString gives, so a value
    // survives the round trip.
    friend bool ParseEnum(std::string_view name, EEAUrl& url) {
        if (name == "Google") return url = EEAUrl::Google, true;
        if (name == "Engine") return url = EEAUrl::Engine, true;
        return false;
    }
};

}  // namespace BrenmoorGames::ConsentModule
