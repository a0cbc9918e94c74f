#pragma once
#include "sdk/core/foundation/StartupHooks.h"

namespace BrenmoorGames::Toolkin {

/// Adds the runtime managers' start-up hooks: the dispatcher, connectivity and global
/// events before the first scene loads, the pause state after it.
void AddRuntimeStartupHooks(StartupHooks& hooks);

}  // namespace BrenmoorGames::Toolkin
