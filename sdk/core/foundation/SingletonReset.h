#pragma once
// The SDK's singletons and shared caches register here how to return to their first state.
// A run of the game belongs to one world: when it ends, everything the SDK made for it goes,
// so that another run (or the next test case) in the same process starts as a fresh launch.
#include <functional>
#include <type_traits>

namespace BrenmoorGames::Toolkin {

class SingletonReset {
public:
    /// Registers `reset`, run by ResetAll; returns true, so that a cache can register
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

    /// Registers `forget`, run by ResetAll after every reset above: for handles that a reset's
    /// destructors may look up (and so fill) again while the world still stands.
    static bool RegisterHandle(std::function<void()> forget);

    /// Runs every registered reset, the latest registered first, then every handle's forget. Main thread, while the
    /// world the singletons were used with still runs (their destructors may reach it).
    static void ResetAll();
};

}  // namespace BrenmoorGames::Toolkin
