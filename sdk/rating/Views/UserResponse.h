#pragma once

namespace BrenmoorGames::RatovaModule::Views {

/// The player's answer to the in-game rating prompt.
enum class UserResponse { WillRate = 0, WontRate = 1, DontAskMeAgain = 2 };

}  // namespace BrenmoorGames::RatovaModule::Views
