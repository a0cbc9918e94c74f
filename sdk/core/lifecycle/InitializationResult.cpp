/*
 * Maps a start's outcome to literal text, so the returned view never dangles; a value outside the
 * enumerators gives "Unknown".
 */
#include "sdk/core/lifecycle/InitializationResult.h"

namespace BrenmoorGames::Toolkin {

std::string_view ToString(InitializationResult result) {
    switch (result) {
        case InitializationResult::Initialized: return "Initialized";
        case InitializationResult::FailedToInitialize: return "FailedToInitialize";
    }
    return "Unknown";
}

}  // namespace BrenmoorGames::Toolkin
