/*
 * Gives out one push token, taken from the profile or drawn at construction. Subscribing stores
 * the handler and posts a delayed delivery, which hands the token to that subscriber on the
 * worker.
 */
#include "outside/firebase/DevMessaging.h"

#include <fmt/format.h>

#include "outside/firebase/FirebaseTag.h"

namespace outside {
namespace {

// The prefix and 32 random hex digits make 41 characters.
std::string DrawToken(SdkRandom& random) {
    return random.With([](std::mt19937_64& engine) {
        std::uniform_int_distribution<unsigned> digit(0, 15);
        std::string token = "dev-push-";
        for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[digit(engine)];
        return token;
    });
}

}  // namespace

// token_ reads profile_, not the moved-from parameter, which works because profile_ is declared
// first.
DevMessaging::DevMessaging(FirebaseProfile::Messaging profile, SdkWorker& worker, SdkRandom& random)
    : profile_(std::move(profile)),
      worker_(worker),
      random_(random),
      token_(profile_.token.empty() ? DrawToken(random) : profile_.token) {}

BrenmoorGames::Toolkin::SubscriptionId DevMessaging::SubscribeTokenReceived(TokenHandler handler) {
    const auto id = handlers_.Add(std::move(handler));
    const double latency = random_.Draw(profile_.latency);
    LogFirebase(fmt::format("messaging: token subscriber {} added; the token follows in {:.2f} s", id, latency));
    // The id is captured instead of the handler, which stays in handlers_, where
    // UnsubscribeTokenReceived can remove it before the delivery.
    worker_.PostAfter(latency, [this, id] {
        handlers_.DeliverTo(id, [this](const TokenHandler& subscriber) { subscriber(token_); });
    });
    return id;
}

void DevMessaging::UnsubscribeTokenReceived(BrenmoorGames::Toolkin::SubscriptionId id) {
    LogFirebase(fmt::format("messaging: token subscriber {} removed", id));
    handlers_.Remove(id);
}

}  // namespace outside
