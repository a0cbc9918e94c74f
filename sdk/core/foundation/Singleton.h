#pragma once
#include <new>

#include "sdk/core/foundation/SingletonReset.h"

namespace BrenmoorGames::Toolkin {

/// A plain object of which the process holds one, made on first use by T's parameterless
/// constructor (thread-safe). T befriends Singleton<T> when that constructor is private.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        [[maybe_unused]] static const bool resettable = SingletonReset::RegisterRebuild(instance, [](T& at) {
            at.~T();
            ::new (&at) T();
        });
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace BrenmoorGames::Toolkin
