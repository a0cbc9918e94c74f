#pragma once
// A font as configuration assets name it: the font file to draw with.
#include <string>

#include "engine/core/FieldList.h"

namespace BrenmoorGames::Localization {

struct Font {
    std::string file;  // path of a TrueType/OpenType file or collection; empty is no font

    explicit operator bool() const { return !file.empty(); }
    bool operator==(const Font&) const = default;
};

}  // namespace BrenmoorGames::Localization

// Fonts are written as their file path: "DefaultFont": "/usr/share/fonts/…/DejaVuSans.ttf".
template <>
struct engine::FieldCodec<BrenmoorGames::Localization::Font> {
    static void Read(const nlohmann::json& j, BrenmoorGames::Localization::Font& font, ReadContext& ctx) {
        FieldCodec<std::string>::Read(j, font.file, ctx);
    }
};
