/*
 * Turns sprites, lines and shapes into draw list items in screen pixels. A world sprite gets its
 * art from the cache and a list from Out, then becomes either one sprite item or, through
 * VectorSpriteLayers and Shape, a series of polygons. Polygon is where outlines pass through their
 * map, so callers work in whatever units that map takes. LocalToScreen, PixelsAcross and Polyline
 * read the camera view unchecked and need a context that has one.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// A PNG wins over a vector sprite of the same name. Misses are stored too, so the warning comes
// once per name and a file added later is not noticed. References stay valid as the cache grows,
// because map entries do not move.
const DrawContext::SpriteArt& DrawContext::ArtCache::Art(std::string_view sprite) {
    auto it = art_.find(sprite);
    if (it != art_.end()) return it->second;
    SpriteArt art;
    art.png = Sprites::Locate(resources_, sprite);
    if (art.png)
        art.pngSize = Sprites::PixelSize(resources_, sprite);
    else if (!sprite.empty() && resources_.Exists("Sprites/" + std::string(sprite)))
        art.vector = LoadAsset<VectorSprite>(resources_, "Sprites/" + std::string(sprite));
    else if (!sprite.empty())
        LogWarning("Renderer", "no sprite \"" + std::string(sprite) + "\" (Sprites/" + std::string(sprite) +
                                   ".png or .json); drawn as a flat shape in the UI, not at all in the world");
    return art_.emplace(std::string(sprite), std::move(art)).first->second;
}

DrawContext::Map DrawContext::LocalToScreen(const Transform& transform) const {
    // The map copies the view but refers to the transform, so it must not outlive it.
    return [&transform, view = *view_](Vec2 p) { return view.ToScreen(transform.TransformPoint({p.x, p.y, 0}).xy()); };
}

float DrawContext::PixelsAcross(const Transform& transform, Vec2 localSize) const {
    Vec3 s = transform.lossyScale();
    return std::max(std::abs(localSize.x * s.x), std::abs(localSize.y * s.y)) * view_->pixelsPerUnit;
}

DrawList& DrawContext::Out(int sortingOrder) {
    if (ui_) return *uiList_;
    // Each call starts a new list. The reference holds only until the next call, since growing the
    // vector may move the lists.
    world_.push_back({sortingOrder, {}});
    return world_.back().items;
}

void DrawContext::WorldSprite(const GameObject& object, std::string_view sprite, Color color, Vec2 size, bool flipX,
                              std::optional<int> sortingOrder, std::span<const Vec2> bodyPoints) {
    const SpriteArt& art = Art(sprite);
    // Only a size of exactly zero is replaced: a 200 x 100 pixel PNG then spans 2 x 1 units. The 1
    // x 1 fallback draws nothing, as there is no art.
    if (size == Vec2{}) size = art.pngSize ? *art.pngSize * 0.01f : art.vector ? art.vector->size : Vec2{1, 1};
    const Transform& t = object.transform();
    DrawList& out = Out(sortingOrder.value_or(art.vector ? art.vector->sortingOrder : 0));
    if (art.png) {
        Vec3 s = t.lossyScale();
        Vec2 pixels{std::abs(size.x * s.x) * view_->pixelsPerUnit, std::abs(size.y * s.y) * view_->pixelsPerUnit};
        out.items.push_back(DrawList::Sprite{*art.png, view_->ToScreen(t.position().xy()), pixels,
                                             t.rotation().EulerZ(), color, 1, flipX});
    } else if (art.vector) {
        // Mirrors through a negative width, which flips the layers' centres and points; corner and
        // outline widths use absolute sizes and are unaffected.
        Vec2 drawn = flipX ? Vec2{-size.x, size.y} : size;
        VectorSpriteLayers(out, *art.vector, {0, 0}, drawn, bodyPoints, color, PixelsAcross(t, size),
                           LocalToScreen(t));
    }
}

void DrawContext::Polyline(DrawList& list, std::span<const Vec3> positions, float width, Color color) const {
    if (positions.empty() || color.a <= 0) return;
    const float half = width * 0.5f * view_->pixelsPerUnit;
    // The points are converted to pixels before any polygon is built, so the map has nothing left
    // to do.
    const Map identity = Identity();
    // Built once around the origin, then copied and shifted to each point.
    const auto joint = ShapeGeometry::Outline(ShapeKind::Circle, {half * 2, half * 2}, 0, {}, half * 2);
    Vec2 previous{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec2 p = view_->ToScreen(positions[i].xy());
        if (i > 0) {
            Vec2 along = (p - previous).Normalized();
            Vec2 n{-along.y * half, along.x * half};
            // Repeated points have no direction and so get no segment, only their joint.
            if (along != Vec2{}) Polygon(list, {previous - n, p - n, p + n, previous + n}, color, identity);
        }
        std::vector<Vec2> round = joint;
        for (Vec2& q : round) q = q + p;
        Polygon(list, std::move(round), color, identity);  // round joints and ends
        previous = p;
    }
}

void DrawContext::Polygon(DrawList& list, std::vector<Vec2> outline, Color color, const Map& map) {
    // Invisible colours and outlines that enclose no area add no item.
    if (color.a <= 0 || outline.size() < 3) return;
    for (Vec2& p : outline) p = map(p);
    list.items.push_back(DrawList::Polygon{std::move(outline), color});
}

void DrawContext::Shape(DrawList& list, const std::vector<Vec2>& outline, Color fill, Color outlineColor,
                        float outlineWidth, const Map& map) {
    // The outline is a larger copy drawn first; the fill then covers its middle and leaves a rim.
    if (outlineWidth > 0) Polygon(list, ShapeGeometry::Grow(outline, outlineWidth), outlineColor, map);
    Polygon(list, outline, fill, map);
}

void DrawContext::VectorSpriteLayers(DrawList& list, const VectorSprite& sprite, Vec2 center, Vec2 size,
                                     std::span<const Vec2> bodyPoints, Color tint, float pixelsAcross,
                                     const Map& map) {
    // Corner radii and outline widths are fractions of the shorter side: on a 200 x 100 sprite, a
    // radius of 0.1 is 10 units.
    const float shorter = std::min(std::abs(size.x), std::abs(size.y));
    for (const auto& layer : sprite.layers) {
        std::vector<Vec2> outline;
        const float corner = layer.cornerRadius * shorter;
        if (layer.body && !bodyPoints.empty()) {
            // Body points are taken as they come: unlike a layer's own points they are not scaled
            // by the size, and the layer's centre and rotation are not applied.
            outline = ShapeGeometry::Outline(ShapeKind::Polygon, {}, corner, bodyPoints, pixelsAcross);
            for (Vec2& p : outline) p = p + center;
        } else {
            std::vector<Vec2> points;
            for (Vec2 p : layer.points) points.push_back(Mul(p, size));
            Vec2 layerSize = Mul(layer.size, size);
            // The pixel span is that of the whole sprite, so it is cut down to the layer's larger
            // share.
            float across = pixelsAcross * std::max(std::abs(layer.size.x), std::abs(layer.size.y));
            outline = ShapeGeometry::Outline(layer.shape, layerSize, corner, points, across);
            Vec2 at = center + Mul(layer.center, size);
            // Rotating before the shift turns the layer about its own centre, not the sprite's.
            for (Vec2& p : outline) p = at + Rotate(p, layer.rotation);
        }
        Shape(list, outline, Tint(layer.color, tint), Tint(layer.outlineColor, tint), layer.outline * shorter, map);
    }
}

std::vector<Vec2> DrawContext::Circle(Vec2 center, float radius) {
    auto points = ShapeGeometry::Outline(ShapeKind::Circle, {radius * 2, radius * 2}, 0, {}, radius * 2);
    for (Vec2& p : points) p = p + center;
    return points;
}

std::vector<Vec2> DrawContext::Capsule(Vec2 a, Vec2 b, float radius) {
    constexpr int kHalf = 10;
    constexpr float kPi = 3.14159265f;
    const Vec2 axis = (b - a).Normalized();
    const float base = std::atan2(axis.y, axis.x);
    std::vector<Vec2> outline;
    for (int end = 0; end < 2; ++end) {
        const Vec2 c = end == 0 ? b : a;
        // Each end is a half circle of 11 points, first round b and then round a, turned by 180
        // degrees. From (0, 0) to (10, 0) with radius 2 it runs (10, -2), (12, 0), (10, 2), then
        // (0, 2), (-2, 0), (0, -2); the straight sides come from joining the two halves.
        const float start = base - kPi / 2 + static_cast<float>(end) * kPi;
        for (int i = 0; i <= kHalf; ++i) {
            const float angle = start + kPi * static_cast<float>(i) / kHalf;
            outline.push_back(c + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return outline;
}

Vec2 DrawContext::Rotate(Vec2 p, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

DrawContext::Map DrawContext::Identity() {
    return [](Vec2 p) { return p; };
}

}  // namespace engine
