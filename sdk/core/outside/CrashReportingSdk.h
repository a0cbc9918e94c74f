#pragma once
#include <string>

namespace BrenmoorGames::Toolkin {

/// Firebase crash reporting: only the user id is handed over.
class CrashReportingSdk {
public:
    virtual ~CrashReportingSdk() = default;
    /// Main thread.
    virtual void SetUserId(std::string id) = 0;
};

}  // namespace BrenmoorGames::Toolkin
