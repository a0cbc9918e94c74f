#pragma once
// The consent-management substitute: whether consent must be collected follows the profile's
// debug geography (inside the EEA or unknown: ask; outside: don't), as testers of such SDKs
// set it. Given a world to draw in (a window), a layer is a real dialog and the player's
// choice is the answer; headless, a layer closes after the profile's latency with the
// profile's answer. Every callback runs on its own worker thread.
#include <memory>
#include <string>
#include <vector>

#include "outside/cmp/CmpDialog.h"
#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "sdk/consent/outside/ConsentManagementSdk.h"

namespace outside {

class DevConsentManagementSdk final : public BrenmoorGames::ConsentModule::ConsentManagementSdk {
public:
    static constexpr const char* kSdk = "Cmp";
    static constexpr const char* kTag = "Outside-Cmp";

    enum class DebugGeography { EEA, NotEEA, Unknown };

    using Purpose = CmpPurpose;

    struct Profile {
        Latency latency{0.3, 0.2};
        bool initSuccess = true;
        std::string initError = "The CMP settings could not be loaded (code 4)";
        DebugGeography debugGeography = DebugGeography::EEA;
        std::vector<Purpose> purposes;
        /// How long a layer stays open headless, and what the player does in it.
        Latency layerLatency{1.0, 0};
        BrenmoorGames::ConsentModule::CmpInteraction interaction = BrenmoorGames::ConsentModule::CmpInteraction::AcceptAll;
        /// The layer closes without a response.
        bool dismissWithoutResponse = false;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("initSuccess", initSuccess);
            v.Field("initError", initError);
            v.Field("debugGeography", debugGeography);
            v.Field("purposes", purposes);
            v.Field("layerLatency", layerLatency);
            v.Field("interaction", interaction);
            v.Field("dismissWithoutResponse", dismissWithoutResponse);
        }
    };

    explicit DevConsentManagementSdk(const OutsideProfiles& profiles);
    DevConsentManagementSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());

    void Initialize(OnReady onReady, OnError onError) override;
    void ShowFirstLayer(BrenmoorGames::ConsentModule::CmpLayout layout, OnDismissed onDismissed) override;
    void ShowSecondLayer(bool showCloseButton, OnDismissed onDismissed) override;

    /// Layers are drawn as dialogs in `world` from now on (null: answered from the profile).
    /// `world` must outlive the substitute or be replaced first. Main thread.
    void ShowDialogsIn(engine::World* world);
    /// The dialog's layers, while dialogs are drawn.
    CmpDialog* dialog() const { return dialog_.get(); }

    /// The answer a layer gives for the profile's interaction.
    BrenmoorGames::ConsentModule::CmpUserResponse Response() const;

private:
    void CloseLayer(const std::string& layer, OnDismissed onDismissed);
    /// The player's choice travels to the SDK's thread, as the real SDK's does.
    CmpDialog::OnAnswer AnswerOnWorker(std::string layer, OnDismissed onDismissed);

    Profile profile_;
    SdkRandom random_;
    std::unique_ptr<CmpDialog> dialog_;
    SdkWorker worker_;  // last: it stops before the rest goes
};

constexpr std::string_view ToString(DevConsentManagementSdk::DebugGeography geography) {
    switch (geography) {
        case DevConsentManagementSdk::DebugGeography::EEA: return "EEA";
        case DevConsentManagementSdk::DebugGeography::NotEEA: return "NotEEA";
        case DevConsentManagementSdk::DebugGeography::Unknown: return "Unknown";
    }
    return "Unknown";
}

inline bool ParseEnum(std::string_view name, DevConsentManagementSdk::DebugGeography& geography) {
    using G = DevConsentManagementSdk::DebugGeography;
    for (G candidate : {G::EEA, G::NotEEA, G::Unknown})
        if (ToString(candidate) == name) return geography = candidate, true;
    return false;
}

}  // namespace outside
