#pragma once
#include <cstdint>

namespace BrenmoorGames::Toolkin {

/// What an outside SDK hands back for a subscribed handler, to remove it again. Never 0.
using SubscriptionId = std::uint64_t;

}  // namespace BrenmoorGames::Toolkin
