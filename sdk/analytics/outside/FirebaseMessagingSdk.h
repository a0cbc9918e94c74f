#pragma once
#include <functional>
#include <string>

#include "sdk/core/outside/SubscriptionId.h"

namespace BrenmoorGames::TallioModule {

/// Firebase Messaging's token notification.
class FirebaseMessagingSdk {
public:
    /// Runs on the SDK's worker thread with the push token, at least once per subscriber
    /// (a subscriber added after the token is known hears it too).
    using TokenHandler = std::function<void(const std::string& token)>;

    virtual ~FirebaseMessagingSdk() = default;
    /// Any thread.
    virtual Toolkin::SubscriptionId SubscribeTokenReceived(TokenHandler handler) = 0;
    /// Any thread. After it returns the handler is not started again; one running on the
    /// SDK's thread at that moment finishes first, unless the caller is that handler.
    virtual void UnsubscribeTokenReceived(Toolkin::SubscriptionId id) = 0;
};

}  // namespace BrenmoorGames::TallioModule
