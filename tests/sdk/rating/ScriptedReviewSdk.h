#pragma once
// A review library double: answers each call from a thread of its own, as the library
// does, with the error codes a test sets, and counts what it was asked.
#include <memory>
#include <thread>

#include "sdk/rating/outside/ReviewSdk.h"

namespace ratovatest {

class ScriptedReviewSdk final : public BrenmoorGames::RatovaModule::ReviewSdk {
public:
    using ReviewErrorCode = BrenmoorGames::RatovaModule::ReviewErrorCode;
    using ReviewInfo = BrenmoorGames::RatovaModule::ReviewInfo;

    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int managers = 0, requests = 0, launches = 0;
    std::string launchedToken;

    std::shared_ptr<BrenmoorGames::RatovaModule::ReviewManager> CreateReviewManager() override {
        ++managers;
        return std::make_shared<Manager>(*this);
    }

private:
    class Manager final : public BrenmoorGames::RatovaModule::ReviewManager {
    public:
        explicit Manager(ScriptedReviewSdk& sdk) : sdk_(sdk) {}
        void RequestReviewFlow(OnRequested onRequested) override {
            ++sdk_.requests;
            const ReviewErrorCode error = sdk_.requestError;
            std::thread([&] { onRequested(error, ReviewInfo{"flow-1"}); }).join();
        }
        void LaunchReviewFlow(const ReviewInfo& info, OnLaunched onLaunched) override {
            ++sdk_.launches;
            sdk_.launchedToken = info.token;
            const ReviewErrorCode error = sdk_.launchError;
            std::thread([&] { onLaunched(error); }).join();
        }

    private:
        ScriptedReviewSdk& sdk_;
    };
};

}  // namespace ratovatest
