#pragma once
#include <cstdint>
#include <string_view>

namespace BrenmoorGames::Toolkin {

enum class InitializationResult : std::int32_t { Initialized = 0, FailedToInitialize = 1 };

/// "Initialized" or "FailedToInitialize", as completion lines print it.
std::string_view ToString(InitializationResult result);

}  // namespace BrenmoorGames::Toolkin
