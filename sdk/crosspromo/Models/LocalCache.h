#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/crosspromo/Models/SerializedMap.h"

namespace BrenmoorGames::HeraldaModule::Models {

/// Packaged copies of remote media: remote URL → file name in the streaming-assets folder.
struct LocalCache {
    SerializedMap streamingAssets;

    template <class V>
    void Describe(V& v) {
        v.Field("streamingAssets", streamingAssets);
    }

    /// nullopt with `error` set when the text is not a LocalCache.
    static std::optional<LocalCache> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;
};

}  // namespace BrenmoorGames::HeraldaModule::Models
