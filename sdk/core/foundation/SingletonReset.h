#pragma once
// The SDK's singletons and shared caches register here how to return to their first state,
// so that test cases can follow one another in one process. Nothing in the app resets
// them: only the test support reaches ResetAll.
#include <functional>
#include <type_traits>

namespace testsupport {
class SdkSingletons;
}

namespace BrenmoorGames::Toolkin {

class SingletonReset {
public:
    /// Registers `reset`, run on a test reset; returns true, so that a cache can register
    /// from its own static initializer. Any thread.
    static bool Register(std::function<void()> reset);

    /// Registers the rebuild of a lazy instance in place, so references to it stay valid.
    /// `rebuild` is written where T's constructor and destructor are reachable:
    ///
    ///     static T instance;
    ///     static const bool resettable =
    ///         SingletonReset::RegisterRebuild(instance, [](T& at) { at.~T(); ::new (&at) T(); });
    template <class T>
    static bool RegisterRebuild(T& instance, std::type_identity_t<void (*)(T&)> rebuild) {
        return Register([&instance, rebuild] { rebuild(instance); });
    }

private:
    friend class ::testsupport::SdkSingletons;
    /// Runs every registered reset, the latest registered first. Main thread.
    static void ResetAll();
};

}  // namespace BrenmoorGames::Toolkin
