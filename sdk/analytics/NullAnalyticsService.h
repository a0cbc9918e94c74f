#pragma once
// Stand-ins for analytics back ends this build leaves out: each reports a fixed result at
// once and warns when something is sent to it.
#include <string>

#include "sdk/analytics/IAnalyticsService.h"

namespace BrenmoorGames::TallioModule {

class NullAnalyticsService : public IAnalyticsService {
public:
    void Initialize() override {}
    bool Ready() const override { return false; }
    void WhenReady(ReadyCallback callback) override { callback(result_); }
    void SendCustom(const std::string& eventName, const AnalyticsParameters& parameters = {}) override;

protected:
    NullAnalyticsService(Toolkin::InitializationResult result, const char* warning) : result_(result), warning_(warning) {}

private:
    Toolkin::InitializationResult result_;
    const char* warning_;
};

class NullEngineAnalyticsService final : public NullAnalyticsService {
public:
    NullEngineAnalyticsService()
        : NullAnalyticsService(Toolkin::InitializationResult::Initialized,
                               "You are using engine analytics service without importing it! Is this intentional?") {}
    /// The start-up hook: registers the one instance with Tallio.
    static void Inject();
};

class NullGameAnalyticsService final : public NullAnalyticsService {
public:
    NullGameAnalyticsService()
        : NullAnalyticsService(Toolkin::InitializationResult::FailedToInitialize,
                               "You are using game analytics service without importing it! Is this intentional?") {}
    static void Inject();
};

class NullFacebookAnalyticsService final : public NullAnalyticsService {
public:
    NullFacebookAnalyticsService()
        : NullAnalyticsService(Toolkin::InitializationResult::FailedToInitialize,
                               "You are using facebook analytics service without importing it! Is this intentional?") {}
    static void Inject();
};

}  // namespace BrenmoorGames::TallioModule
