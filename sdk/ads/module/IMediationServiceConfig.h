/*
 * Read-only contract for a mediation service's application ID, its ID for each ad format and its
 * child-app flag, which IMediationService hands out by const reference through ServiceConfig.
 */
#pragma once
#include <string>

namespace BrenmoorGames::TovaloModule {

/// What every mediation service's configuration asset tells.
class IMediationServiceConfig {
public:
    virtual ~IMediationServiceConfig() = default;
    virtual std::string ApplicationID() const = 0;
    virtual std::string BannerID() const = 0;
    virtual std::string InterstitialID() const = 0;
    virtual std::string RewardedVideoID() const = 0;
    virtual std::string AppOpenID() const = 0;
    virtual std::string MrecID() const = 0;
    virtual bool IsChildApp() const = 0;
};

}  // namespace BrenmoorGames::TovaloModule
