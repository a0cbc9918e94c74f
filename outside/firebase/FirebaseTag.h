#pragma once
#include <string_view>

#include "engine/platform/PlatformLog.h"

namespace outside {

inline constexpr std::string_view kFirebaseTag = "Outside-Firebase";

/// What a Firebase product was asked, for a tester following the conversation.
inline void LogFirebase(std::string_view text) {
    engine::PlatformLog::Write(engine::LogSeverity::Debug, kFirebaseTag, text);
}

}  // namespace outside
