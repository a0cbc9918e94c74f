#pragma once
// Analytics: registers the analytics services, starts them once consent and the remote
// settings are settled, and lets callers pick one by its interface. Main thread.
#include <memory>
#include <vector>

#include "engine/core/AliveToken.h"
#include "sdk/analytics/IAnalyticsService.h"
#include "sdk/analytics/TallioConfig.h"
#include "sdk/analytics/TallioDebugger.h"
#include "sdk/core/lifecycle/Module.h"

namespace BrenmoorGames::TallioModule {

class Tallio final : public Toolkin::Module<Tallio, TallioConfig, TallioDebugger> {
public:
    static constexpr const char* kTag = "Tallio";

    Utilities::ILog& Logger() override;

    /// Adds `service` once; it outlives the module.
    static void RegisterService(IAnalyticsService& service);
    /// Registered services, in registration order.
    static const std::vector<IAnalyticsService*>& Services() { return Instance().services_; }
    /// The first registered service implementing T, or null.
    template <class T>
    static T* Service() {
        for (IAnalyticsService* service : Services())
            if (auto* typed = dynamic_cast<T*>(service)) return typed;
        return nullptr;
    }
    /// Services that have reported in this run.
    std::size_t InitializedServiceCount() const { return initializedServiceCount_; }

protected:
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Tallio, TallioConfig, TallioDebugger>;
    Tallio() = default;

    void WaitForNimbra();
    void InitializeServices();
    void OnServiceReady(IAnalyticsService& service, Toolkin::InitializationResult result);

    SetResult resultCallback_;
    std::vector<IAnalyticsService*> services_;
    std::size_t initializedServiceCount_ = 0;
    engine::AliveToken alive_;  // answers to a reset instance are dropped
};

}  // namespace BrenmoorGames::TallioModule
