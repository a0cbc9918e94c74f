#pragma once
// A simulated full-screen ad: a load answers after its delay as configured, a show is
// displayed and dismissed at once (with the reward when configured). Main thread.
#include <memory>
#include <string>

#include "engine/core/AliveToken.h"
#include "engine/time/Routine.h"
#include "sdk/ads/module/IAd.h"
#include "sdk/ads/units/AdUnitRecords.h"

namespace BrenmoorGames::TovaloModule {

struct DummyAdBehaviour {
    std::string adUnitId;
    const char* format;  // AdDTO.Format
    bool loads = true;
    bool shows = true;
    bool rewards = true;  // what Closed carries
    int loadDelaySeconds = 3;
};

class DummyFullScreenAd final : public IAdFullScreen {
public:
    explicit DummyFullScreenAd(DummyAdBehaviour behaviour) : behaviour_(std::move(behaviour)) {}

    bool Enabled() const override { return !behaviour_.adUnitId.empty(); }
    bool IsLoaded() const override { return isLoaded_; }
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    void Initialize() override {}
    void Load() override;
    void Show(const AdTag& adTag) override;

private:
    engine::Routine AnswerLoad();
    void Fail(AdOpError op, int code);

    DummyAdBehaviour behaviour_;
    bool isLoaded_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    AdUnitRecords records_;
    engine::AliveToken alive_;
};

}  // namespace BrenmoorGames::TovaloModule
