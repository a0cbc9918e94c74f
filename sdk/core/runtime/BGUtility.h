#pragma once
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "sdk/core/logging/TypeName.h"

namespace BrenmoorGames::Toolkin {

class BGUtility {
public:
    /// The configuration asset "Config/" + T's name, read through T's field list; nullopt
    /// when it is missing or no world runs.
    template <engine::Describable T>
    static std::optional<T> LoadConfig() {
        return engine::LoadAsset<T>("Config/" + BrenmoorGames::Utilities::ShortTypeName(typeid(T)));
    }
};

}  // namespace BrenmoorGames::Toolkin
