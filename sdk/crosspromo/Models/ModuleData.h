#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/crosspromo/Models/SerializedMap.h"

namespace BrenmoorGames::HeraldaModule::Models {

/// What was downloaded, kept across launches: remote URL → local file path.
struct ModuleData {
    SerializedMap images;
    SerializedMap videos;

    template <class V>
    void Describe(V& v) {
        v.Field("images", images);
        v.Field("videos", videos);
    }

    /// The stored text; nullopt with `error` set when it is not a ModuleData.
    static std::optional<ModuleData> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;
};

}  // namespace BrenmoorGames::HeraldaModule::Models
