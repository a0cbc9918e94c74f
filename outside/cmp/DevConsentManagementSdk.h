#pragma once
// The consent-management substitute: whether consent must be collected follows the profile's
// debug geography (inside the EEA or unknown: ask; outside: don't), as testers of such SDKs
// set it, and the player's last answer, kept in the data folder: while it stands (younger
// than the profile's validity, same consent version) the player is not asked again. Given a
// world to draw in (a window), a layer is a real dialog and the player's choice is the
// answer; headless, a layer closes after the profile's latency with the profile's answer.
// Every callback runs on its own worker thread.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "outside/cmp/CmpAnswerStore.h"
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
        /// A kept answer older than this asks again.
        int validityDays = 365;
        /// Raising it asks everyone again.
        int consentVersion = 1;
        /// Ask at every start whatever was answered (for testers).
        bool alwaysAsk = false;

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
            v.Field("validityDays", validityDays);
            v.Field("consentVersion", consentVersion);
            v.Field("alwaysAsk", alwaysAsk);
        }
    };

    explicit DevConsentManagementSdk(const OutsideProfiles& profiles);
    /// The player's answer is kept in `dataFolder` (empty: not kept).
    DevConsentManagementSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall(),
                            std::filesystem::path dataFolder = {});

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
    /// Why the player must be asked, or empty when the kept answer stands. Any thread.
    std::string ReasonToAsk() const;

private:
    void CloseLayer(const std::string& layer, OnDismissed onDismissed);
    /// The player's choice travels to the SDK's thread, as the real SDK's does.
    CmpDialog::OnAnswer AnswerOnWorker(std::string layer, OnDismissed onDismissed);
    /// Kept as the player's last answer. SDK thread.
    void Keep(const BrenmoorGames::ConsentModule::CmpUserResponse& response);
    /// The purposes with the player's kept choices, off where there are none.
    std::vector<Purpose> PurposesAsAnswered() const;

    Profile profile_;
    SdkRandom random_;
    CmpAnswerStore store_;
    mutable std::mutex answerMutex_;
    std::optional<StoredCmpAnswer> answer_;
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
