#pragma once
// A tapped notification's event as the analytics module sends it: looked up in its event
// table, sent to its Adjust and Firebase services, which take the event's tokens themselves.
#include "sdk/notifications/TapAnalytics.h"

namespace app {

class NotificationTapAnalytics final : public BrenmoorGames::NotaraModule::TapAnalytics {
public:
    bool HasEvent(const std::string& name) const override;
    void SendAdjustEvent(const std::string& name, const Parameters& parameters) override;
    void SendFirebaseEvent(const std::string& name, const Parameters& parameters) override;
};

}  // namespace app
