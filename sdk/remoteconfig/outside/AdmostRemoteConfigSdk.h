#pragma once
#include <cstdint>
#include <string>

namespace BrenmoorGames::NimbraModule {

/// The Admost SDK's remote configuration: each read answers the remote value, or
/// `defaultValue` when the SDK holds none for `key`. Main thread.
class AdmostRemoteConfigSdk {
public:
    virtual ~AdmostRemoteConfigSdk() = default;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
};

}  // namespace BrenmoorGames::NimbraModule
