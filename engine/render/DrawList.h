#pragma once
// What one frame draws, in screen pixels with the origin at the bottom left, back to
// front. Built from the scene by DrawListBuilder without any backend, so it can be checked
// in tests; a backend (SdlRenderer) turns it into pixels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawList {
    /// A filled convex polygon, counter-clockwise.
    struct Polygon {
        std::vector<Vec2> points;
        Color color;
        friend bool operator==(const Polygon&, const Polygon&) = default;
    };
    /// A PNG stretched over a rotated rect; `fill` keeps the left part (0…1).
    struct Sprite {
        std::filesystem::path file;
        Vec2 center;
        Vec2 size;
        float angle = 0;  // degrees, counter-clockwise
        Color color;
        float fill = 1;
        bool flipX = false;
        friend bool operator==(const Sprite&, const Sprite&) = default;
    };
    /// One line of text, vertically centred in `rect`.
    struct Label {
        std::string text;
        float pixelSize = 0;  // line height on the screen
        bool bold = false;
        Color color;
        Rect rect;
        TextAlignment alignment = TextAlignment::Center;
        std::string font;  // font file; empty is DejaVu Sans
        bool italic = false;
        friend bool operator==(const Label&, const Label&) = default;
    };
    /// A run-time texture stretched over an upright rect. The texture lives through the
    /// frame's drawing only; `id` and `version` tell textures and their frames apart later.
    struct Picture {
        Color color = Color::White();
        Vec2 center{};
        Vec2 size{};
        const Texture* texture = nullptr;
        std::uint64_t id = 0;
        std::uint64_t version = 0;
        friend bool operator==(const Picture&, const Picture&) = default;
    };
    using Item = std::variant<Polygon, Sprite, Label, Picture>;

    Vec2 screen;
    Color background;
    std::vector<Item> items;
};

}  // namespace engine
