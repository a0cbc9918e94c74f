#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/VectorSprite.h"

namespace engine {

class GameObject;
class Resources;
class Transform;

/// What drawables draw with while DrawListBuilder builds a frame: the main camera's view
/// for the world, the object's placement for the UI, the packaged sprites, and the lists
/// to add to. Only valid during Drawable::Draw. Main thread.
class DrawContext {
public:
    /// From the units a drawable works in to screen pixels.
    using Map = std::function<Vec2(Vec2)>;
    /// What a sprite name stands for: a PNG, a vector sprite, or nothing.
    struct SpriteArt {
        std::optional<std::filesystem::path> png;
        std::optional<Vec2> pngSize;
        std::optional<VectorSprite> vector;
    };
    /// Sprites looked up once and kept between frames.
    class ArtCache {
    public:
        explicit ArtCache(const Resources& resources) : resources_(resources) {}
        const SpriteArt& Art(std::string_view sprite);

    private:
        const Resources& resources_;
        std::map<std::string, SpriteArt, std::less<>> art_;
    };
    /// The world seen through the main camera.
    struct CameraView {
        Vec2 center;
        float pixelsPerUnit = 1;
        Vec2 screen;
        Vec2 ToScreen(Vec2 world) const { return (world - center) * pixelsPerUnit + screen * 0.5f; }
    };

    DrawContext(ArtCache& art, Vec2 screen, std::optional<CameraView> view) : art_(art), screen_(screen), view_(view) {}

    Vec2 screen() const { return screen_; }
    const SpriteArt& Art(std::string_view sprite) { return art_.Art(sprite); }

    // The world pass.
    /// The main camera's view; the world pass runs only when there is one.
    const CameraView& view() const { return *view_; }
    bool hasView() const { return view_.has_value(); }
    Map LocalToScreen(const Transform& transform) const;
    /// How many screen pixels `localSize` spans on its longer side.
    float PixelsAcross(const Transform& transform, Vec2 localSize) const;
    /// The list a world drawable adds to: lower orders are drawn first, equal ones in
    /// hierarchy order. In the UI there is one list and the order is not used.
    DrawList& Out(int sortingOrder = 0);
    /// A sprite centred on a world object: a PNG at 100 pixels per unit, or a vector sprite
    /// whose body layers take `bodyPoints` when given. A zero `size` takes the sprite's own.
    void WorldSprite(const GameObject& object, std::string_view sprite, Color color, Vec2 size, bool flipX,
                     std::optional<int> sortingOrder, std::span<const Vec2> bodyPoints = {});
    /// A polyline through world points with round joints and ends.
    void Polyline(DrawList& list, std::span<const Vec3> positions, float width, Color color) const;

    // The UI pass.
    /// Where the UI object being drawn sits.
    const RectTransform::Placement& placed() const { return placed_; }

    // Shapes.
    static void Polygon(DrawList& list, std::vector<Vec2> outline, Color color, const Map& map);
    /// The fill and, behind it, the outline of one convex shape.
    static void Shape(DrawList& list, const std::vector<Vec2>& outline, Color fill, Color outlineColor,
                      float outlineWidth, const Map& map);
    /// A vector sprite's layers inside the rect of `size` around `center` (in the units `map` takes).
    static void VectorSpriteLayers(DrawList& list, const VectorSprite& sprite, Vec2 center, Vec2 size,
                                   std::span<const Vec2> bodyPoints, Color tint, float pixelsAcross, const Map& map);
    /// A circle outline of `radius` around `center`, in the units it is given in.
    static std::vector<Vec2> Circle(Vec2 center, float radius);
    /// The convex outline round the segment from `a` to `b` at distance `radius`: a thick line with round ends.
    static std::vector<Vec2> Capsule(Vec2 a, Vec2 b, float radius);
    static Map Identity();

    static Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }
    static Color Fade(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
    /// Counter-clockwise by `degrees` about the origin.
    static Vec2 Rotate(Vec2 p, float degrees);

private:
    friend class DrawListBuilder;
    struct Pending {
        int order;
        DrawList items;
    };

    ArtCache& art_;
    Vec2 screen_;
    std::optional<CameraView> view_;
    bool ui_ = false;
    RectTransform::Placement placed_{};
    std::vector<Pending> world_;
    DrawList* uiList_ = nullptr;
};

}  // namespace engine
