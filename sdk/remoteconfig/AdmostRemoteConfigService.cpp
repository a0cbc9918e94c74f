/*
 * Answers Nimbra's lookups by key through the Admost SDK, passing the module's default for that
 * key as the fallback. The As... helpers turn the default from its stored type into the one the
 * SDK call takes, and Narrow brings a 64-bit answer back to 32 bits. Start-up is a race between
 * the bridge's answer and the shared time-out: whichever comes first stops the listening and
 * reports through _initResult. GetValue does not look at that outcome; it needs only the defaults
 * and sdk_.
 */
#include "sdk/remoteconfig/AdmostRemoteConfigService.h"

#include <fmt/format.h>

#include <stdexcept>

#include "sdk/core/bridges/BGAdmostBridge.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/core/runtime/TimeoutManager.h"

namespace BrenmoorGames::NimbraModule {
namespace {

using VaultryModule::Value;

// Fractions are cut toward zero, so 2.9 gives 2. Text goes through std::stoll, which throws when
// it does not begin with a number or the number exceeds 64 bits; a null default reaches the throw
// at the end.
std::int64_t AsLong(const Value& value) {
    if (auto* b = value.get<bool>()) return *b ? 1 : 0;
    if (auto* i = value.get<std::int32_t>()) return *i;
    if (auto* l = value.get<std::int64_t>()) return *l;
    if (auto* f = value.get<float>()) return static_cast<std::int64_t>(*f);
    if (auto* d = value.get<double>()) return static_cast<std::int64_t>(*d);
    if (auto* s = value.get<std::string>()) return std::stoll(*s);
    throw std::invalid_argument(std::string("a ") + std::string(VaultryModule::TypeName(value.type())) +
                                " default is not a number");
}

double AsDouble(const Value& value) {
    if (auto* f = value.get<float>()) return *f;
    if (auto* d = value.get<double>()) return *d;
    if (auto* s = value.get<std::string>()) return std::stod(*s);
    return static_cast<double>(AsLong(value));
}

bool AsBool(const Value& value) {
    if (auto* b = value.get<bool>()) return *b;
    return AsLong(value) != 0;
}

std::string AsText(const Value& value) {
    if (auto* s = value.get<std::string>()) return *s;
    if (auto* b = value.get<bool>()) return *b ? "true" : "false";
    if (value.is(Value::Type::Null)) return "";
    // Floating values must be caught before the last line, where AsLong would turn 2.5 into "2".
    if (value.get<float>() || value.get<double>()) return fmt::format("{}", AsDouble(value));
    return std::to_string(AsLong(value));
}

/// A 64-bit answer for a 32-bit field; beyond the range it is a conversion failure, not a wrap.
std::int32_t Narrow(std::int64_t wide, const std::string& key) {
    if (!std::in_range<std::int32_t>(wide))
        throw std::out_of_range(key + ": " + std::to_string(wide) + " does not fit a 32-bit field");
    return static_cast<std::int32_t>(wide);
}

}  // namespace

Utilities::ILog& AdmostRemoteConfigService::Logger() { return Utilities::LogManager::GetLogger(kTag); }

void AdmostRemoteConfigService::RegisterToModule() { Nimbra::RegisterService(kName, *this); }

void AdmostRemoteConfigService::OnInitialize(SetResult setResult) {
    _initResult = std::move(setResult);
    // Listening starts before the bridge is asked, so even an immediate answer finds a
    // registration to remove.
    Toolkin::TimeoutManager::Instance()->StartListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                                                  &AdmostRemoteConfigService::OnTimeout);
    Toolkin::BGAdmostBridge::Instance().WhenReady(
        alive_.Guard([this](Toolkin::InitializationResult result) {
            StopListening();
            if (_initResult) _initResult(result);
        }));
}

void AdmostRemoteConfigService::StopListening() {
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(Toolkin::TimeoutManager::InitializationContext, this,
                                          &AdmostRemoteConfigService::OnTimeout);
}

void AdmostRemoteConfigService::OnTimeout() {
    StopListening();
    Logger().Error("Timeout");
    // The service base keeps this first report; a later bridge result changes nothing.
    if (_initResult) _initResult(Toolkin::InitializationResult::FailedToInitialize);
}

// The default is converted before the SDK is called, so one that cannot become the asked type
// throws even if the SDK holds a value for the key.
Value AdmostRemoteConfigService::GetValue(RemoteFieldType type, const std::string& key) {
    const auto& defaults = DefaultValues();
    auto it = defaults.find(key);
    if (it == defaults.end()) {
        Logger().Error(key + " isn't in defaultValues dictionary. Returning\"default\"...");
        return nullptr;
    }
    const Value& d = it->second;
    // Without an SDK the default goes back in its stored type, not converted to `type`.
    if (!sdk_) return d;
    switch (type) {
        case RemoteFieldType::Enumeration: return Narrow(sdk_->GetLong(key, AsLong(d)), key);
        case RemoteFieldType::Boolean: return sdk_->GetBool(key, AsBool(d));
        case RemoteFieldType::Int32: return Narrow(sdk_->GetLong(key, AsLong(d)), key);
        case RemoteFieldType::Int64: return sdk_->GetLong(key, AsLong(d));
        case RemoteFieldType::Single: return static_cast<float>(sdk_->GetDouble(key, AsDouble(d)));
        case RemoteFieldType::Double: return sdk_->GetDouble(key, AsDouble(d));
        case RemoteFieldType::String:
        case RemoteFieldType::Other: return sdk_->GetString(key, AsText(d));
    }
    return d;
}

}  // namespace BrenmoorGames::NimbraModule
