#pragma once
#include <string>

#include "sdk/core/lifecycle/ModuleConfig.h"

namespace BrenmoorGames::PrivacyPolicyPopup {

class PrivacyPolicyConfig final : public Toolkin::ModuleConfig {
public:
    /// Never fetch: the built-in texts are shown.
    bool workOffline = false;
    /// Seconds for both documents together; over it the module fails.
    float requestTimeout = 2.5f;
    /// `PrivacyPolicyView` templates (resource paths): portrait for screens not wider than tall.
    std::string portraitTemplate;
    std::string wideScreenTemplate;
    std::string privacyPolicyUrl;
    std::string termsAndConditionsUrl;
    /// Markdown; the fetched documents replace them in memory.
    std::string privacyPolicyText;
    std::string termsAndConditions;

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("Enabled", enabled);
        v.Field("workOffline", workOffline);
        v.Field("requestTimeout", requestTimeout);
        v.Field("portraitTemplate", portraitTemplate);
        v.Field("wideScreenTemplate", wideScreenTemplate);
        v.Field("privacyPolicyUrl", privacyPolicyUrl);
        v.Field("termsAndConditionsUrl", termsAndConditionsUrl);
        v.Field("privacyPolicyText", privacyPolicyText);
        v.Field("termsAndConditions", termsAndConditions);
    }
};

}  // namespace BrenmoorGames::PrivacyPolicyPopup
