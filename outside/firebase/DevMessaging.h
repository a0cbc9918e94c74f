/*
 * Simulates push messaging with a fixed token, delivered to subscribers through the worker, while
 * handlers are held in a list keyed by subscription id.
 */
#pragma once
#include <string>

#include "outside/common/HandlerList.h"
#include "outside/common/SdkRandom.h"
#include "outside/common/SdkWorker.h"
#include "outside/firebase/FirebaseProfile.h"
#include "sdk/analytics/outside/FirebaseMessagingSdk.h"

namespace outside {

/// Firebase Messaging: each subscriber hears the push token once, the profile's latency
/// after it subscribed.
class DevMessaging final : public BrenmoorGames::TallioModule::FirebaseMessagingSdk {
public:
    DevMessaging(FirebaseProfile::Messaging profile, SdkWorker& worker, SdkRandom& random);

    BrenmoorGames::Toolkin::SubscriptionId SubscribeTokenReceived(TokenHandler handler) override;
    void UnsubscribeTokenReceived(BrenmoorGames::Toolkin::SubscriptionId id) override;

    const std::string& token() const { return token_; }

private:
    // Must stay declared before token_, whose initialiser reads it.
    FirebaseProfile::Messaging profile_;
    SdkWorker& worker_;
    SdkRandom& random_;
    // Set in the constructor and not changed afterwards, so token() and the worker read it without
    // a lock.
    std::string token_;
    HandlerList<TokenHandler> handlers_;
};

}  // namespace outside
