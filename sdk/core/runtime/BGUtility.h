#pragma once
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/logging/TypeName.h"

namespace BrenmoorGames::Toolkin {

class BGUtility {
public:
    /// The configuration asset "Config/" + T's name, read through T's field list on the first
    /// call while a world runs. Every caller gets the same instance, so a value written into
    /// it (a remote setting) is what every reader sees. Null when the asset is missing, or
    /// while no world runs (a later call then tries again). Main thread.
    template <engine::Describable T>
    static T* LoadConfig() {
        static Shared<T> shared;
        [[maybe_unused]] static const bool resettable = SingletonReset::Register([] { shared = {}; });
        if (!shared.loaded && engine::World::HasCurrent()) {
            shared.config = engine::LoadAsset<T>("Config/" + BrenmoorGames::Utilities::ShortTypeName(typeid(T)));
            shared.loaded = true;
        }
        return shared.config ? &*shared.config : nullptr;
    }

private:
    template <class T>
    struct Shared {
        std::optional<T> config;
        bool loaded = false;
    };
};

}  // namespace BrenmoorGames::Toolkin
