#pragma once
// Returns the SDK's singletons and shared configuration assets to their first state, so
// that the next test case starts as a fresh launch would. For tests that link the SDK core.
#include "sdk/core/foundation/SingletonReset.h"

namespace testsupport {

class SdkSingletons {
public:
    /// Main thread, while the world the singletons were used with still runs (their
    /// destructors may still reach it).
    static void Reset() { BrenmoorGames::Toolkin::SingletonReset::ResetAll(); }
};

}  // namespace testsupport
