#pragma once
// The mediation SDK's substitute. Initialization answers the profile's success flag,
// consent-dialog state and country code after its latency. Full-screen loads fill as the
// unit's profile says, with a network, an eCPM and an expiry drawn from the seed; a show
// plays the test ad (a card over the game when given a world, otherwise for the unit's view
// time on the SDK's clock). Banners and MRECs fill the same way, pay when their creative is
// on screen and load a new one at the unit's refresh interval while shown, never while hidden;
// with a world they are drawn over the game. Every callback runs on the substitute's thread
// and reaches every subscriber of its format.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "outside/common/HandlerList.h"
#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/max/AdUnitProfile.h"
#include "outside/max/MediationDebuggerScreen.h"
#include "outside/max/TestAdCard.h"
#include "outside/max/TestAdView.h"
#include "sdk/ads/outside/MediationSdk.h"

namespace outside {

class DevMediationSdk final : public BrenmoorGames::TovaloModule::MediationSdk {
public:
    static constexpr const char* kSdk = "Max";
    static constexpr const char* kTag = "Outside-Max";

    struct Profile {
        Latency latency{0.8, 0.4};
        bool initSuccess = true;
        BrenmoorGames::TovaloModule::ConsentDialogState consentDialogState =
            BrenmoorGames::TovaloModule::ConsentDialogState::DoesNotApply;
        std::string countryCode = "US";
        /// Points per pixel of the device.
        float screenDensity = 2.625f;
        /// Every unit not listed in `units`.
        AdUnitProfile defaultUnit{};
        /// By ad unit id; a listed unit takes the type's defaults (not `defaultUnit`'s) for what it omits.
        std::map<std::string, AdUnitProfile> units{};
        std::string rewardLabel = "coins";
        int rewardAmount = 1;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("initSuccess", initSuccess);
            v.Field("consentDialogState", consentDialogState);
            v.Field("countryCode", countryCode);
            v.Field("screenDensity", screenDensity);
            v.Field("defaultUnit", defaultUnit);
            v.Field("units", units);
            v.Field("rewardLabel", rewardLabel);
            v.Field("rewardAmount", rewardAmount);
        }

        const AdUnitProfile& UnitProfile(const std::string& adUnitId) const;
        /// What is wrong with the units' values, each line naming its unit.
        std::vector<std::string> Problems() const;
    };

    /// Throws ProfileError for a profile whose values cannot be used.
    explicit DevMediationSdk(const OutsideProfiles& profiles);
    DevMediationSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());
    ~DevMediationSdk() override;

    /// A tester at the window sees what a test ad looks like: a card of the default unit that
    /// reports nothing to the subscribers.
    static constexpr engine::Key kPreviewKey = engine::Key::F9;

    /// From now on a show plays its card in `world` (null: no card, the ad plays for its view
    /// time). `closing` says whether a player closes it or it closes itself when it has run;
    /// a player may also preview a card with kPreviewKey. `world` must outlive the substitute
    /// or be replaced first. Main thread.
    void ShowAdsIn(engine::World* world, TestAdCard::Closing closing);
    /// The card on screen, if any. Main thread.
    TestAdCard* card() const { return card_.get(); }
    /// The drawn banner or MREC of that unit, if any (drawn each frame). Main thread.
    TestAdView* drawnView(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) const;
    /// A tap on that banner or MREC, as a player's on its drawn view. Main thread.
    void TapAdView(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId);

    BrenmoorGames::Toolkin::SubscriptionId SubscribeSdkInitialized(
        std::function<void(const BrenmoorGames::TovaloModule::SdkConfiguration&)> onInitialized) override;
    BrenmoorGames::Toolkin::SubscriptionId Subscribe(BrenmoorGames::TovaloModule::FullScreenFormat format,
                                                     FullScreenCallbacks callbacks) override;
    BrenmoorGames::Toolkin::SubscriptionId Subscribe(BrenmoorGames::TovaloModule::AdViewFormat format,
                                                     AdViewCallbacks callbacks) override;
    void Unsubscribe(BrenmoorGames::Toolkin::SubscriptionId id) override;

    void SetVerboseLogging(bool enabled) override;
    void SetSdkKey(std::string sdkKey) override;
    void SetUserId(std::string userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    BrenmoorGames::TovaloModule::SdkConfiguration GetSdkConfiguration() const override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetMuted(bool muted) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetHasUserConsent(bool hasConsent) override;
    void ShowMediationDebugger() override;

    void Load(BrenmoorGames::TovaloModule::FullScreenFormat format, const std::string& adUnitId) override;
    bool IsReady(BrenmoorGames::TovaloModule::FullScreenFormat format, const std::string& adUnitId) const override;
    void Show(BrenmoorGames::TovaloModule::FullScreenFormat format, const std::string& adUnitId,
              std::optional<std::string> placement, std::string customData) override;

    void CreateBanner(const std::string& adUnitId, BrenmoorGames::TovaloModule::AdViewPosition position) override;
    void CreateBanner(const std::string& adUnitId, float x, float y) override;
    void CreateMrec(const std::string& adUnitId, BrenmoorGames::TovaloModule::AdViewPosition position) override;
    void SetWidth(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                  float widthPoints) override;
    void SetExtraParameter(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                           std::string key, std::string value) override;
    void SetBackgroundColor(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                            engine::Color color) override;
    void SetCustomData(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                       std::string customData) override;
    void SetPlacement(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId,
                      std::optional<std::string> placement) override;
    void Show(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) override;
    void Hide(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) override;
    void Destroy(BrenmoorGames::TovaloModule::AdViewFormat format, const std::string& adUnitId) override;
    float ScreenDensity() const override { return profile_.screenDensity; }
    float AdaptiveBannerHeight(float widthPoints) const override;

    /// How often the mediation debugger was asked for; a player at the window sees it.
    int mediationDebuggerShows() const;
    /// The mediation debugger on screen, if any. Main thread.
    MediationDebuggerScreen* debugger() const { return debugger_.get(); }
    /// What the mediation debugger shows: the units' profiles, the loaded ads, the latest callbacks.
    std::string DebuggerText() const;

private:
    using UnitKey = std::pair<BrenmoorGames::TovaloModule::FullScreenFormat, std::string>;
    /// A filled load waiting for its show.
    struct LoadedAd {
        BrenmoorGames::TovaloModule::AdInfo info;
        double ecpm = 0;  // in the unit's currency
        double expiresAt = 0;
    };
    /// The full-screen ad on screen.
    struct ShownAd {
        BrenmoorGames::TovaloModule::FullScreenFormat format;
        BrenmoorGames::TovaloModule::AdInfo info;
    };

    using ViewKey = std::pair<BrenmoorGames::TovaloModule::AdViewFormat, std::string>;
    /// A banner or MREC from its creation to its destruction.
    struct AdView {
        std::optional<BrenmoorGames::TovaloModule::AdViewPosition> position;
        engine::Vec2 point{};  // when not docked at a position
        std::optional<float> widthPoints;
        bool adaptive = true;
        engine::Color background = engine::Color::White();
        std::string placement;
        bool shown = false;
        bool loading = false;
        bool paid = false;  // the creative's impression has been paid
        bool expanded = false;
        std::optional<LoadedAd> creative;
        int creatives = 0;
        // A newer load or refresh makes the older one's answer void.
        std::uint64_t loadToken = 0;
        std::uint64_t refreshToken = 0;
    };

    HandlerList<FullScreenCallbacks>& ListOf(BrenmoorGames::TovaloModule::FullScreenFormat format);
    HandlerList<AdViewCallbacks>& ListOf(BrenmoorGames::TovaloModule::AdViewFormat format);
    /// What the unit's networks answer to one load: an ad, or null for no fill.
    std::optional<LoadedAd> Fill(std::string_view formatLabel, const std::string& adUnitId, const AdUnitProfile& unit,
                                 double latency);
    /// Why the show of that unit cannot go on; otherwise the ad leaves the loaded ones for the screen.
    std::optional<BrenmoorGames::TovaloModule::ErrorInfo> TakeForShow(const UnitKey& key, const std::string& placement,
                                                                      LoadedAd& shown);
    void PostDisplayFailed(BrenmoorGames::TovaloModule::FullScreenFormat format,
                           BrenmoorGames::TovaloModule::ErrorInfo error, BrenmoorGames::TovaloModule::AdInfo info);
    /// The card of kPreviewKey.
    void Preview();
    /// Plays the shown ad: as a card in the world, or for its view time.
    void Present(BrenmoorGames::TovaloModule::FullScreenFormat format, const LoadedAd& ad, const AdUnitProfile& unit);
    /// The ad has been watched to its end: a rewarded video's reward, on the SDK's thread.
    void PostReward(const ShownAd& shown);
    /// The ad has left the screen, on the SDK's thread.
    void PostHidden(const ShownAd& shown);

    void CreateAdView(const ViewKey& key, std::optional<BrenmoorGames::TovaloModule::AdViewPosition> position,
                      engine::Vec2 point);
    /// Loads a new creative into the view; the answer comes after the unit's load latency.
    void LoadAdView(const ViewKey& key);
    /// The next refresh of a shown view, after the unit's interval.
    void ScheduleRefresh(const ViewKey& key);
    /// Runs `change` on the view under the lock; false when there is no such view.
    template <class Change>
    bool WithView(const ViewKey& key, Change&& change);
    /// Hands one callback to every subscriber of the format and keeps it for the mediation
    /// debugger. On the SDK's thread.
    template <class Format, class Deliver>
    void Broadcast(Format format, std::string_view event, const std::string& adUnitId, Deliver&& deliver);
    /// Broadcasts one ad-view callback that passes the ad's information.
    void Raise(BrenmoorGames::TovaloModule::AdViewFormat format, std::string_view event,
               AdHandler AdViewCallbacks::*callback, const std::string& adUnitId,
               const BrenmoorGames::TovaloModule::AdInfo& info);
    engine::Vec2 SizePoints(BrenmoorGames::TovaloModule::AdViewFormat format, const AdView& view,
                            engine::Vec2 screenPoints) const;
    /// Brings the drawn views in line with the views. Each frame, main thread.
    void DrawAdViews();

    Profile profile_;
    SdkRandom random_;
    std::shared_ptr<OutsideClock> clock_;
    HandlerList<std::function<void(const BrenmoorGames::TovaloModule::SdkConfiguration&)>> initializedHandlers_;
    HandlerList<FullScreenCallbacks> fullScreenHandlers_[3];
    HandlerList<AdViewCallbacks> adViewHandlers_[2];

    mutable std::mutex mutex_;
    bool initializing_ = false;
    bool initialized_ = false;
    int debuggerShows_ = 0;
    std::map<UnitKey, LoadedAd> loaded_;
    std::set<UnitKey> loading_;
    std::optional<ShownAd> shown_;
    std::map<ViewKey, AdView> views_;
    static constexpr std::size_t kRecentCallbacks = 12;
    std::deque<std::string> recentCallbacks_;

    // Main thread.
    engine::World* world_ = nullptr;
    TestAdCard::Closing closing_ = TestAdCard::Closing::ByItself;
    std::unique_ptr<TestAdCard> card_;
    std::map<ViewKey, std::unique_ptr<TestAdView>> drawnViews_;
    std::unique_ptr<MediationDebuggerScreen> debugger_;

    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
