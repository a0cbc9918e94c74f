#pragma once
// The in-app review substitute. Requesting a flow answers after the profile's latency with
// review information or the profile's request error. Launching one, given a world to draw
// in (a window), shows the store's review sheet and completes when the player closes it;
// headless, it completes after the profile's sheet time with the profile's launch error.
// Information this library did not hand out fails the launch. Every callback runs on the
// substitute's own worker thread.
#include <atomic>
#include <memory>
#include <string>

#include "outside/common/Latency.h"
#include "outside/common/OutsideProfiles.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/review/ReviewSheet.h"
#include "sdk/rating/outside/ReviewSdk.h"

namespace outside {

class DevReviewSdk final : public BrenmoorGames::RatovaModule::ReviewSdk {
public:
    static constexpr const char* kSdk = "Review";
    static constexpr const char* kTag = "Outside-Review";
    using ReviewErrorCode = BrenmoorGames::RatovaModule::ReviewErrorCode;

    struct Profile {
        Latency latency{0.3, 0.2};
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        /// Headless: how long the sheet stays up, and what its end reports.
        Latency sheetLatency{1.0, 0};
        ReviewErrorCode launchError = ReviewErrorCode::NoError;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("requestError", requestError);
            v.Field("sheetLatency", sheetLatency);
            v.Field("launchError", launchError);
        }
    };

    explicit DevReviewSdk(const OutsideProfiles& profiles);
    DevReviewSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());
    ~DevReviewSdk() override;

    std::shared_ptr<BrenmoorGames::RatovaModule::ReviewManager> CreateReviewManager() override;

    /// Launched flows are drawn as a review sheet in `world` from now on (null: answered from
    /// the profile). `world` must outlive the substitute or be replaced first. Main thread.
    void ShowDialogsIn(engine::World* world);
    ReviewSheet* sheet() const { return sheet_.get(); }

private:
    class Manager;
    friend class Manager;

    void Request(BrenmoorGames::RatovaModule::ReviewManager::OnRequested onRequested);
    void Launch(const BrenmoorGames::RatovaModule::ReviewInfo& info, BrenmoorGames::RatovaModule::ReviewManager::OnLaunched onLaunched);

    Profile profile_;
    SdkRandom random_;
    std::atomic<int> issued_{0};
    std::unique_ptr<ReviewSheet> sheet_;
    SdkWorker worker_;  // last: it stops before the rest goes
};

}  // namespace outside
