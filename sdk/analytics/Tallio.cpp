/*
 * Runs the start-up of analytics as a chain: consent first, then Nimbra, then every registered
 * service. Each wait ignores the result it receives, so a failed predecessor delays the chain but
 * does not stop it. OnServiceReady counts the answers and reports success when the count reaches
 * the number of registered services.
 */
#include "sdk/analytics/Tallio.h"

#include <algorithm>

#include "sdk/core/bridges/BridgeLinks.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::TallioModule {
namespace {
using Toolkin::InitializationResult;

std::string ClassName(const IAnalyticsService& service) { return Utilities::ShortTypeName(typeid(service)); }
}  // namespace

Utilities::ILog& Tallio::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void Tallio::RegisterService(IAnalyticsService& service) {
    Tallio& tallio = Instance();
    const std::string name = ClassName(service);
    // Compares addresses, not types, so registering the same object twice only logs a warning.
    if (std::ranges::find(tallio.services_, &service) != tallio.services_.end())
        return tallio.Logger().Warn(name + " is already added to Tallio");
    tallio.services_.push_back(&service);
    tallio.Logger().Debug(name + " is registered to Tallio");
}

void Tallio::OnInject() {
    if (TallioConfig* config = Config()) NimbraModule::Nimbra::RegisterConfig(config);
}

void Tallio::OnInitialize(SetResult setResult) {
    resultCallback_ = std::move(setResult);
    Toolkin::IConsentState* consent = Toolkin::BridgeLinks::Consent();
    // Without a linked consent module there is nothing to wait for, and the chain moves on at
    // once.
    if (!consent || consent->Ready()) return WaitForNimbra();
    Logger().Warn("DataUsageConsentManager is required for Tallio. Will continue after DataUsageConsentManager initialization");
    consent->WhenReady(alive_.Guard([this](InitializationResult) { WaitForNimbra(); }));
}

void Tallio::WaitForNimbra() {
    auto& nimbra = NimbraModule::Nimbra::Instance();
    if (nimbra.Ready()) return InitializeServices();
    Logger().Warn("Nimbra is required for Tallio. Will continue after Nimbra initialization");
    nimbra.WhenReady(alive_.Guard([this](InitializationResult) { InitializeServices(); }));
}

void Tallio::InitializeServices() {
    if (services_.empty()) {
        Logger().Error("There is no service registered!");
        // With no services OnServiceReady would never run, so the result has to be reported here
        // or the module would stay pending.
        return resultCallback_(InitializationResult::FailedToInitialize);
    }
    initializedServiceCount_ = 0;
    // A copy: a service registered while others start is not part of this run.
    const std::vector<IAnalyticsService*> services = services_;
    for (IAnalyticsService* service : services) {
        Logger().Info("Initializing " + ClassName(*service));
        service->Initialize();
        // A service may answer inside this call, as NullAnalyticsService does. Answers are counted
        // against the whole list, so an early one does not end the run while later services are
        // still to be started.
        service->WhenReady(
            alive_.Guard([this, service](InitializationResult result) { OnServiceReady(*service, result); }));
    }
}

void Tallio::OnServiceReady(IAnalyticsService& service, InitializationResult result) {
    // With three services, the first two answers only raise the count and the third reports the
    // result.
    ++initializedServiceCount_;
    Logger().InfoFormat("Service {0} / {1}: \"{2}\" initialization result: {3}", initializedServiceCount_,
                        services_.size(), ClassName(service), ToString(result));
    // Whatever each service came to: a failed one only drops its own calls.
    if (initializedServiceCount_ >= services_.size()) resultCallback_(InitializationResult::Initialized);
}

}  // namespace BrenmoorGames::TallioModule
