#pragma once
#include <string>

#include "sdk/analytics/AnalyticsParameters.h"
#include "sdk/core/lifecycle/IAsyncInitialize.h"

namespace BrenmoorGames::TallioModule {

/// One analytics back end of Tallio. A service built on Toolkin::Service forwards the
/// lifecycle calls to its base. Main thread.
class IAnalyticsService : public Toolkin::IAsyncInitialize {
public:
    virtual void Initialize() = 0;
    /// Initialized successfully.
    virtual bool Ready() const = 0;
    virtual void SendCustom(const std::string& eventName, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace BrenmoorGames::TallioModule
