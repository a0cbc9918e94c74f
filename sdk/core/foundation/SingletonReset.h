#pragma once
// The SDK's singletons and shared caches register here how to return to their first state,
// so that test cases can follow one another in one process. Nothing in the app resets
// them: only the test support reaches ResetAll.
#include <functional>

namespace testsupport {
class SdkSingletons;
}

namespace BrenmoorGames::Toolkin {

class SingletonReset {
public:
    /// Registers `reset`, run on a test reset; returns true, so that a lazy instance can
    /// register from its own static initializer. Any thread.
    ///
    ///     static T instance;
    ///     static const bool resettable = SingletonReset::Register([] {
    ///         instance.~T();
    ///         ::new (&instance) T();  // rebuilt in place: references to it stay valid
    ///     });
    static bool Register(std::function<void()> reset);

private:
    friend class ::testsupport::SdkSingletons;
    /// Runs every registered reset, the latest registered first. Main thread.
    static void ResetAll();
};

}  // namespace BrenmoorGames::Toolkin
