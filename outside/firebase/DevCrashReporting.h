#pragma once
#include "sdk/core/outside/CrashReportingSdk.h"

namespace outside {

/// Crash reporting: nothing crashes here; the user id is logged.
class DevCrashReporting final : public BrenmoorGames::Toolkin::CrashReportingSdk {
public:
    void SetUserId(std::string id) override;
};

}  // namespace outside
