/*
 * Runs the start-up of Firebase Remote Config as a chain of asynchronous steps: settings,
 * defaults, fetch, activate, complete. OnMainThread brings the SDK's completions back to the main
 * thread and calls the After... method that starts the next step. A faulted step or the time-out
 * goes through AbortInitialization, which reports failure and sets _abortActivation; after a fault
 * the chain still runs on, but no activation follows. GetValue uses that flag and
 * _firebaseDefaultConfigReady to choose between Nimbra's own defaults and Firebase's value, which
 * Typed converts for the field.
 */
#include "sdk/remoteconfig/FirebaseRemoteConfigService.h"

#include <stdexcept>
#include <utility>

#include "engine/platform/PlatformLog.h"
#include "sdk/core/bridges/BGFirebaseBridge.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/TimeoutManager.h"

namespace BrenmoorGames::NimbraModule {
namespace {

using Toolkin::TaskOutcome;
using VaultryModule::Value;

/// Nimbra's defaults as Firebase takes them; values Firebase has no type for are left out.
std::map<std::string, DefaultValue> ToSdkDefaults(const VaultryModule::ValueMap& defaults) {
    // Integers go in as 64-bit and floats as double, so an Int32 7 is stored as a std::int64_t 7;
    // both widenings are exact.
    std::map<std::string, DefaultValue> out;
    for (const auto& [key, value] : defaults) {
        if (auto* b = value.get<bool>()) out.emplace(key, *b);
        else if (auto* i = value.get<std::int32_t>()) out.emplace(key, std::int64_t{*i});
        else if (auto* l = value.get<std::int64_t>()) out.emplace(key, *l);
        else if (auto* f = value.get<float>()) out.emplace(key, double{*f});
        else if (auto* d = value.get<double>()) out.emplace(key, *d);
        else if (auto* s = value.get<std::string>()) out.emplace(key, *s);
    }
    return out;
}

// Turns an empty reading into an exception that names the key, the text and the expected kind:
// "abc" under a key "lives" gives lives: "abc" is not an integer.
template <class T>
T Read(const std::optional<T>& reading, const std::string& key, const ConfigValue& value, const char* what) {
    if (!reading) throw std::invalid_argument(key + ": \"" + value.StringValue() + "\" is not " + what);
    return *reading;
}

}  // namespace

Utilities::ILog& FirebaseRemoteConfigService::Logger() { return Utilities::LogManager::GetLogger(kTag); }

const FirebaseRemoteConfigServiceConfig& FirebaseRemoteConfigService::Configuration() {
    static const FirebaseRemoteConfigServiceConfig defaults;
    const auto* loaded = Toolkin::BGUtility::LoadConfig<FirebaseRemoteConfigServiceConfig>();
    return loaded ? *loaded : defaults;
}

void FirebaseRemoteConfigService::RegisterToModule() { Nimbra::RegisterService(kName, *this); }

void FirebaseRemoteConfigService::OnInitialize(SetResult setResult) {
    _initResult = std::move(setResult);
    // Listening begins before the wait for the bridge, so a bridge that never answers still ends
    // in OnTimeout.
    Toolkin::TimeoutManager::Instance()->StartListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                                                  &FirebaseRemoteConfigService::OnTimeout);
    Toolkin::BGFirebaseBridge::Instance().WhenReady(
        alive_.Guard([this](Toolkin::InitializationResult result) { ConfigureFirebase(result); }));
}

// The outer lambda may run on the SDK's thread, so it touches no member and only queues the
// outcome. The watched token lets the queued call be dropped if the instance is reset in between.
// An exception from `next` is caught inside the queued call and becomes an abort, so a step that
// throws still gives the start-up an answer.
FirebaseRemoteConfigSdk::Completion FirebaseRemoteConfigService::OnMainThread(
    void (FirebaseRemoteConfigService::*next)(TaskOutcome)) {
    return [this, next, alive = alive_.Watched()](TaskOutcome outcome) {
        Toolkin::EngineMainThreadDispatcher::EnqueueWhileAlive(alive, [this, next, outcome = std::move(outcome)] {
            try {
                (this->*next)(outcome);
            } catch (const std::exception& e) {
                engine::LogError(kTag, std::string("Exception: ") + e.what());
                AbortInitialization("Error occured while ConfigureFirebase");
            }
        });
    };
}

void FirebaseRemoteConfigService::ConfigureFirebase(Toolkin::InitializationResult bridgeResult) {
    if (bridgeResult == Toolkin::InitializationResult::FailedToInitialize)
        return AbortInitialization("Firebase is failed to initialize");
    // The later steps of the chain use sdk_ without testing it, so a missing SDK has to stop the
    // run here.
    if (!sdk_) {
        engine::LogError(kTag, "Exception: Firebase Remote Config is not part of the app.");
        return AbortInitialization("Error occured while ConfigureFirebase");
    }
    SetConfigSettings();
}

void FirebaseRemoteConfigService::StepFailed(const TaskOutcome& outcome, const std::string& step) {
    engine::LogError(kTag, "Exception: " + outcome.message);
    AbortInitialization("Error occured while " + step);
}

void FirebaseRemoteConfigService::SetConfigSettings() {
    Logger().Debug("Set config settings");
    sdk_->SetConfigSettingsAsync({.fetchTimeoutInMilliseconds = Configuration().fetchTimeout,
                                  .minimumFetchIntervalInMilliseconds = kMinimumFetchIntervalMs},
                                 OnMainThread(&FirebaseRemoteConfigService::AfterSettings));
}

void FirebaseRemoteConfigService::AfterSettings(TaskOutcome outcome) {
    // There is no return after the failure: the defaults are still handed to Firebase and the
    // fetch still runs, while the abort flag keeps the fetched values from being activated.
    if (outcome.faulted) StepFailed(outcome, "SetConfigSettings");
    SetDefaults();
}

void FirebaseRemoteConfigService::SetDefaults() {
    Logger().Debug("Set defaults");
    auto resume = OnMainThread(&FirebaseRemoteConfigService::AfterDefaults);
    try {
        // The flag is all the SDK's thread touches; whatever the state, the defaults are in place.
        sdk_->SetDefaultsAsync(ToSdkDefaults(Module().DefaultRemoteVariables()),
                               [this, resume, alive = alive_.Watched()](TaskOutcome) {
                                   // Set before the next step is queued, so by the time
                                   // AfterDefaults runs on the main thread GetValue can already
                                   // ask Firebase.
                                   if (!alive.expired()) _firebaseDefaultConfigReady = true;
                                   resume(TaskOutcome::Completed());
                               });
    } catch (const std::exception& e) {
        engine::LogError(kTag, std::string("Exception: ") + e.what());
        AbortInitialization("Error occured while SetDefaults");
        // After a throw the completion cannot be relied on to continue the chain, so the fetch is
        // started from here; the run then ends in Complete without activating.
        Fetch();
    }
}

void FirebaseRemoteConfigService::AfterDefaults(TaskOutcome) { Fetch(); }

void FirebaseRemoteConfigService::Fetch() {
    Logger().Debug("Fetch configurations");
    sdk_->FetchAsync(Configuration().fetchCacheDuration, OnMainThread(&FirebaseRemoteConfigService::AfterFetch));
}

void FirebaseRemoteConfigService::AfterFetch(TaskOutcome outcome) {
    if (outcome.faulted) StepFailed(outcome, "Fetch");
    ActivateFirebase();
}

void FirebaseRemoteConfigService::ActivateFirebase() {
    // A time-out or failed step has already answered for this run; a late fetch stays unused.
    if (_abortActivation) return Complete();
    Logger().Debug("Activate configurations");
    auto resume = OnMainThread(&FirebaseRemoteConfigService::AfterActivate);
    sdk_->ActivateAsync([resume](TaskOutcome outcome, bool) { resume(std::move(outcome)); });
}

void FirebaseRemoteConfigService::AfterActivate(TaskOutcome outcome) {
    if (outcome.faulted) StepFailed(outcome, "ActivateFirebase");
    Complete();
}

void FirebaseRemoteConfigService::Complete() {
    Logger().Info("Initialization complete...");
    // Without this a late time-out could still set _abortActivation and send a finished run back
    // to the defaults.
    Toolkin::TimeoutManager::Instance()->StopListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                                                 &FirebaseRemoteConfigService::OnTimeout);
    // After an abort the service base keeps the failure it was told first.
    if (_initResult) _initResult(Toolkin::InitializationResult::Initialized);
}

void FirebaseRemoteConfigService::OnTimeout() { AbortInitialization("Timeout"); }

void FirebaseRemoteConfigService::AbortInitialization(const std::string& message) {
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                          &FirebaseRemoteConfigService::OnTimeout);
    // Set before the result is reported, so a GetValue made from within that callback already
    // answers from the defaults. Nothing here sets it back to false, so the choice holds for the
    // life of the instance.
    _abortActivation = true;
    Logger().Error(message);
    if (_initResult) _initResult(Toolkin::InitializationResult::FailedToInitialize);
}

Value FirebaseRemoteConfigService::GetValue(RemoteFieldType type, const std::string& key) {
    // The default goes back in its stored type, without regard to `type`; a key missing from the
    // defaults gives null.
    if (!_firebaseDefaultConfigReady || _abortActivation || !sdk_) {
        const auto& defaults = Module().DefaultRemoteVariables();
        auto it = defaults.find(key);
        if (it != defaults.end()) return it->second;
        Logger().Error(key + " isn't in defaultValues dictionary. Returning\"default\"...");
        return nullptr;
    }
    return Typed(type, key, sdk_->GetValue(key));
}

Value FirebaseRemoteConfigService::Typed(RemoteFieldType type, const std::string& key, const ConfigValue& value) {
    switch (type) {
        case RemoteFieldType::Boolean: return Read(value.BooleanValue(), key, value, "a boolean");
        case RemoteFieldType::Int32: {
            const std::int64_t wide = Read(value.LongValue(), key, value, "an integer");
            // 3000000000 is above 2147483647 and throws, where a bare cast would give -1294967296.
            if (!std::in_range<std::int32_t>(wide))
                throw std::out_of_range(key + ": " + std::to_string(wide) + " does not fit a 32-bit field");
            return static_cast<std::int32_t>(wide);
        }
        case RemoteFieldType::Int64:
        // An enumeration stays 64-bit here because TypedBoundField::Assign accepts an Int64 and
        // checks it against the enumeration's underlying type.
        case RemoteFieldType::Enumeration: return Read(value.LongValue(), key, value, "an integer");
        case RemoteFieldType::Single: return static_cast<float>(Read(value.DoubleValue(), key, value, "a number"));
        case RemoteFieldType::Double: return Read(value.DoubleValue(), key, value, "a number");
        case RemoteFieldType::String:
        case RemoteFieldType::Other: return value.StringValue();
    }
    return value.StringValue();
}

}  // namespace BrenmoorGames::NimbraModule
