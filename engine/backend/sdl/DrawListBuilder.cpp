/*
 * Turns the scene into a flat list of polygons, sprites and labels in screen pixels, back to
 * front. Build lays down the background, then the world's renderers sorted by their order, then
 * the UI in the order UIGraph gives. World shapes go from local units through the object's
 * transform and the main camera to pixels, while UI shapes are computed in pixels at once and pass
 * through an identity map. Art resolves a sprite name on first use and keeps the result in art_,
 * so later frames skip the lookup in the resources.
 */
#include "engine/backend/sdl/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Confetti.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/UIGraph.h"

namespace engine {
namespace {

using Map = std::function<Vec2(Vec2)>;

// Channels multiply, alpha included: white changes nothing, and two alphas of 0.5 give 0.25.
Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }
Color Fade(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// Turns from the x axis towards the y axis: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 p, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Takes the outline by value, so mapping the points leaves the caller's copy alone. Fully
// transparent shapes and those with fewer than three points add nothing.
void Emit(DrawList& list, std::vector<Vec2> outline, Color color, const Map& map) {
    if (color.a <= 0 || outline.size() < 3) return;
    for (Vec2& p : outline) p = map(p);
    list.items.push_back(DrawList::Polygon{std::move(outline), color});
}

/// The fill and, behind it, the outline of one convex shape.
void EmitShape(DrawList& list, const std::vector<Vec2>& outline, Color fill, Color outlineColor, float outlineWidth,
               const Map& map) {
    // The outline is a whole grown polygon, not a ring, so its colour shows through a translucent
    // fill. Growing happens before mapping, which makes the width scale with the object.
    if (outlineWidth > 0) Emit(list, ShapeGeometry::Grow(outline, outlineWidth), outlineColor, map);
    Emit(list, outline, fill, map);
}

// The world seen through the main camera.
struct CameraView {
    Vec2 center;
    float pixelsPerUnit;
    Vec2 screen;
    // With 96 pixels per unit on a 540x960 screen, a point 1 right of and 2 above the centre lands
    // at (366, 672). Y still grows upwards here.
    Vec2 ToScreen(Vec2 world) const { return (world - center) * pixelsPerUnit + screen * 0.5f; }
};

// The view is copied but the transform is held by reference, so the map must not outlive the
// object.
Map LocalToScreen(const Transform& transform, const CameraView& view) {
    return [&transform, view](Vec2 p) { return view.ToScreen(transform.TransformPoint({p.x, p.y, 0}).xy()); };
}

float PixelsAcross(const Transform& transform, Vec2 localSize, const CameraView& view) {
    Vec3 s = transform.lossyScale();
    return std::max(std::abs(localSize.x * s.x), std::abs(localSize.y * s.y)) * view.pixelsPerUnit;
}

// The outline of an object's collider, local units.
struct Body {
    ShapeKind kind;
    Vec2 size;
    std::vector<Vec2> points;
};
// The first collider found wins, in the order box, circle, polygon. A circle is given by its
// diameter on both axes, so radius 0.5 becomes a size of 1x1.
std::optional<Body> BodyOf(const GameObject& object) {
    if (auto* box = object.GetComponent<BoxCollider>()) return Body{ShapeKind::RoundedBox, box->size().xy(), {}};
    if (auto* circle = object.GetComponent<CircleCollider>()) {
        float d = circle->radius() * 2;
        return Body{ShapeKind::Circle, {d, d}, {}};
    }
    if (auto* polygon = object.GetComponent<PolygonCollider>()) {
        const auto& points = polygon->points();
        // Starting from a real point rather than from zero keeps the bounds right when the whole
        // polygon lies to one side of the origin.
        Vec2 lo = points.front(), hi = points.front();
        for (Vec2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return Body{ShapeKind::Polygon, hi - lo, points};
    }
    return std::nullopt;
}

/// A vector sprite's layers inside the rect of `size` around `center` (in the units `map` takes).
void EmitVectorSprite(DrawList& list, const VectorSprite& sprite, Vec2 center, Vec2 size, const Body* body, Color tint,
                      float pixelsAcross, const Map& map) {
    // Corner radii and outline widths are fractions of the shorter side: 0.25 in a 200x80 rect is
    // 20. A flipped sprite arrives with a negative width, hence the absolute values.
    const float shorter = std::min(std::abs(size.x), std::abs(size.y));
    for (const auto& layer : sprite.layers) {
        std::vector<Vec2> outline;
        const float corner = layer.cornerRadius * shorter;
        // A body layer takes the collider's shape and ignores its own points, size, centre and
        // rotation. Without a collider, as in the UI and the background, it falls back to its own
        // shape.
        if (layer.body && body) {
            outline = ShapeGeometry::Outline(body->kind, body->size, corner, body->points, pixelsAcross);
            for (Vec2& p : outline) p = p + center;
        } else {
            std::vector<Vec2> points;
            // Layer points, sizes and centres are fractions of the sprite's size, so a centre of
            // (0.25, 0) in a 200x80 rect lies 50 to the right of the middle.
            for (Vec2 p : layer.points) points.push_back(Mul(p, size));
            Vec2 layerSize = Mul(layer.size, size);
            float across = pixelsAcross * std::max(std::abs(layer.size.x), std::abs(layer.size.y));
            outline = ShapeGeometry::Outline(layer.shape, layerSize, corner, points, across);
            Vec2 at = center + Mul(layer.center, size);
            // Rotating before moving turns the layer about its own centre; the other order would
            // swing it around the sprite's.
            for (Vec2& p : outline) p = at + Rotate(p, layer.rotation);
        }
        EmitShape(list, outline, Tint(layer.color, tint), Tint(layer.outlineColor, tint), layer.outline * shorter, map);
    }
}

// Draws one quad per segment and one disc per position, so a single position shows as a dot.
void EmitPolyline(DrawList& list, std::span<const Vec3> positions, float width, Color color, const CameraView& view) {
    if (positions.empty() || color.a <= 0) return;
    const float half = width * 0.5f * view.pixelsPerUnit;
    const auto identity = [](Vec2 p) { return p; };
    // The disc is built once around the origin, then copied and moved to each position.
    const auto joint = ShapeGeometry::Outline(ShapeKind::Circle, {half * 2, half * 2}, 0, {}, half * 2);
    Vec2 previous{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec2 p = view.ToScreen(positions[i].xy());
        if (i > 0) {
            Vec2 along = (p - previous).Normalized();
            // The direction turned by 90 degrees and scaled to half the width. From (0, 0) to (10,
            // 0) with half = 2, n is (0, 2) and the quad spans y from -2 to 2.
            Vec2 n{-along.y * half, along.x * half};
            // A zero direction has no sides to build from, so the quad is left out; the disc is
            // still drawn.
            if (along != Vec2{}) Emit(list, {previous - n, p - n, p + n, previous + n}, color, identity);
        }
        std::vector<Vec2> round = joint;
        for (Vec2& q : round) q = q + p;
        Emit(list, std::move(round), color, identity);  // round joints and ends
        previous = p;
    }
}

// Sizes follow the stick's screen radius: at 100 pixels the rim reaches 103 and the knob's two
// discs 42 and 34.
void EmitJoystick(DrawList& list, const Joystick& stick) {
    const auto identity = [](Vec2 p) { return p; };
    const float r = stick.ScreenRadius();
    auto circle = [&](Vec2 c, float radius) {
        auto points = ShapeGeometry::Outline(ShapeKind::Circle, {radius * 2, radius * 2}, 0, {}, radius * 2);
        for (Vec2& p : points) p = p + c;
        return points;
    };
    // Light enough to see the level through: the creature often sits under it.
    Emit(list, circle(stick.ScreenCenter(), r * 1.03f), {1, 1, 1, 0.35f}, identity);
    Emit(list, circle(stick.ScreenCenter(), r), {0.24f, 0.23f, 0.42f, 0.1f}, identity);
    Vec2 knob = stick.HandleScreenPosition();
    // The knob turns more opaque while held, which shows the player that the touch was taken.
    Emit(list, circle(knob, r * 0.42f), {1, 1, 1, stick.held() ? 0.8f : 0.55f}, identity);
    Emit(list, circle(knob, r * 0.34f), {1, 1, 1, stick.held() ? 0.45f : 0.2f}, identity);
}

}  // namespace

// A PNG wins over a vector sprite of the same name. An entry may hold neither, so callers have to
// test both.
const DrawListBuilder::SpriteArt& DrawListBuilder::Art(std::string_view sprite) {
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
    // Misses are stored too, so a missing sprite is searched for and warned about once, not every
    // frame.
    return art_.emplace(std::string(sprite), std::move(art)).first->second;
}

DrawList DrawListBuilder::Build(const World& world, Vec2 screen) {
    DrawList list;
    list.screen = screen;
    const Camera* camera = Camera::main();
    // Without a main camera the fixed colour is used and AddWorld adds nothing, while the
    // background art and the UI are still drawn.
    list.background = camera ? camera->backgroundColor : Color{0.55f, 0.8f, 0.95f, 1};
    AddBackground(list);
    AddWorld(world, list);
    AddUI(world, list);
    return list;
}

void DrawListBuilder::AddBackground(DrawList& list) {
    const SpriteArt& art = Art("Background");
    if (!art.vector) return;
    const auto identity = [](Vec2 p) { return p; };
    // The art is stretched to the whole screen, whatever its own proportions.
    EmitVectorSprite(list, *art.vector, list.screen * 0.5f, list.screen, nullptr, Color::White(),
                     std::max(list.screen.x, list.screen.y), identity);
}

void DrawListBuilder::AddWorld(const World& world, DrawList& list) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // The orthographic size is half the visible height: 5 shows 10 units, so a 960-pixel screen
    // has 96 pixels per unit. Zero or less falls back to 5, which also avoids dividing by zero.
    const float ortho = camera->orthographicSize > 0 ? camera->orthographicSize : 5;
    const CameraView view{camera->transform().position().xy(), list.screen.y / (2 * ortho), list.screen};

    // All items of one component stay together under one order, so sorting cannot pull an outline
    // away from its fill.
    struct Pending {
        int order;
        DrawList items;
    };
    std::vector<Pending> pending;
    // The reference is good only until the next call, which may reallocate the vector.
    auto add = [&](int order) -> DrawList& {
        pending.push_back({order, {}});
        return pending.back().items;
    };
    // A sprite of a world object: PNG pixels at 100 per unit, or a vector sprite.
    auto sprite = [&](const GameObject& object, std::string_view name, Color color, Vec2 size, bool flipX,
                      std::optional<int> order) {
        const SpriteArt& art = Art(name);
        auto body = BodyOf(object);
        // A zero size means unset. The collider's size comes first, then the PNG's (100x50 pixels
        // become 1x0.5 units), then the vector sprite's own, and last 1x1.
        if (size == Vec2{})
            size = body ? body->size : art.pngSize ? *art.pngSize * 0.01f : art.vector ? art.vector->size : Vec2{1, 1};
        const Transform& t = object.transform();
        // An explicit order beats the one in the vector sprite. When no art was found, the entry
        // stays empty and draws nothing.
        DrawList& out = add(order.value_or(art.vector ? art.vector->sortingOrder : 0));
        if (art.png) {
            Vec3 s = t.lossyScale();
            Vec2 pixels{std::abs(size.x * s.x) * view.pixelsPerUnit, std::abs(size.y * s.y) * view.pixelsPerUnit};
            out.items.push_back(DrawList::Sprite{*art.png, view.ToScreen(t.position().xy()), pixels,
                                                 t.rotation().EulerZ(), color, 1, flipX});
        } else if (art.vector) {
            // The negative width moves the layers' own points and centres to the opposite side.
            Vec2 drawn = flipX ? Vec2{-size.x, size.y} : size;
            EmitVectorSprite(out, *art.vector, {0, 0}, drawn, body ? &*body : nullptr, color,
                             PixelsAcross(t, size, view), LocalToScreen(t, view));
        }
    };

    for (Component* c : world.FindObjectsOfType<Component>()) {
        if (!c->enabled()) continue;
        const GameObject& object = c->gameObject();
        if (auto* shape = dynamic_cast<ShapeRenderer*>(c)) {
            const Transform& t = object.transform();
            auto outline = ShapeGeometry::Outline(shape->shape, shape->size, shape->cornerRadius, shape->points,
                                                  PixelsAcross(t, shape->size, view));
            // The offset is added in local units before the transform, so it turns and scales with
            // the object.
            for (Vec2& p : outline) p = p + shape->offset;
            EmitShape(add(shape->sortingOrder), outline, shape->color, shape->outlineColor, shape->outlineWidth,
                      LocalToScreen(t, view));
        } else if (auto* renderer = dynamic_cast<SpriteRenderer*>(c)) {
            sprite(object, renderer->sprite, renderer->color, renderer->size, renderer->flipX, renderer->sortingOrder);
        } else if (auto* image = dynamic_cast<Image*>(c); image && !UIGraph::IsUI(object)) {
            // An Image outside the UI is drawn as a world sprite, with its size and order taken
            // from the fallbacks above.
            sprite(object, image->sprite, image->color, {}, false, std::nullopt);
        } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
            EmitPolyline(add(line->sortingOrder), line->positions(), line->width, line->material.color, view);
        }
    }
    // Stability matters: components of equal order keep the sequence they were found in, where an
    // unstable sort could swap overlapping ones.
    std::ranges::stable_sort(pending, {}, &Pending::order);
    for (auto& p : pending)
        for (auto& item : p.items.items) list.items.push_back(std::move(item));
}

// One object can add an image, an input field, a text and confetti, in that sequence, so a text
// lies over the image on the same object.
void DrawListBuilder::AddUI(const World& world, DrawList& list) {
    const auto identity = [](Vec2 p) { return p; };
    for (GameObject* object : UIGraph::DrawOrder(world)) {
        if (auto* stick = object->GetComponent<Joystick>(); stick && stick->enabled()) {
            EmitJoystick(list, *stick);
            continue;  // its art is drawn from its own state, not as an image filling the screen
        }
        const auto placed = RectTransform::Place(*object);
        const Rect rect = placed.screenRect;
        if (auto* image = object->GetComponent<Image>(); image && image->enabled()) {
            Color color = image->color;
            // The button's current colour multiplies the image's, so a white one leaves the image
            // as it is.
            if (auto* button = object->GetComponent<Button>()) color = Tint(color, button->CurrentColor());
            color = Fade(color, placed.alpha);
            const SpriteArt& art = Art(image->sprite);
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            if (art.png) {
                list.items.push_back(DrawList::Sprite{*art.png, rect.center(), rect.size, 0, color, fill, false});
            } else if (art.vector) {
                // The layers go into a list of their own first, so that clipping touches only this
                // image.
                DrawList layers;
                EmitVectorSprite(layers, *art.vector, rect.center(), rect.size, nullptr, color,
                                 std::max(rect.size.x, rect.size.y), identity);
                // With a left edge at 100, a width of 200 and a fill of 0.25, the cut is at x =
                // 150.
                const float cut = rect.xMin() + rect.size.x * fill;
                for (auto& item : layers.items) {
                    // EmitVectorSprite adds nothing but polygons; any other kind of item would
                    // make std::get throw.
                    auto& polygon = std::get<DrawList::Polygon>(item);
                    if (fill < 1) polygon.points = ShapeGeometry::ClipRight(polygon.points, cut);
                    if (!polygon.points.empty()) list.items.push_back(std::move(polygon));
                }
            } else if (fill > 0) {
                // Without art the box itself is narrowed, so its right end stays rounded instead
                // of being cut straight as vector layers are.
                Vec2 size{rect.size.x * fill, rect.size.y};
                auto outline =
                    ShapeGeometry::Outline(ShapeKind::RoundedBox, size, image->cornerRadius * placed.pixelsPerUnit.y,
                                           {}, std::max(size.x, size.y));
                // The outline is centred on the origin; moving it by half the narrowed size keeps
                // the left edge in place at every fill.
                Vec2 at = rect.position + size * 0.5f;
                for (Vec2& p : outline) p = p + at;
                Emit(list, std::move(outline), color, identity);
            }
        }
        if (auto* field = object->GetComponent<InputField>(); field && field->enabled()) {
            // A 400x80 field gets a radius of 20, a text area 360 wide after insetting both ends,
            // and text 44 pixels high.
            float radius = std::min(rect.size.x, rect.size.y) * 0.25f;
            auto box = ShapeGeometry::Outline(ShapeKind::RoundedBox, rect.size, radius, {}, rect.size.x);
            for (Vec2& p : box) p = p + rect.center();
            // The border comes first so the white box covers its middle, and it has to be built
            // before the next call moves box away.
            Emit(list, ShapeGeometry::Grow(box, 3), Fade({0.24f, 0.23f, 0.42f, 1}, placed.alpha), identity);
            Emit(list, std::move(box), Fade(Color::White(), placed.alpha), identity);
            Rect inner{rect.position + Vec2{radius, 0}, rect.size - Vec2{2 * radius, 0}};
            list.items.push_back(DrawList::Label{field->text, rect.size.y * 0.55f, false,
                                                 Fade({0.24f, 0.23f, 0.42f, 1}, placed.alpha), inner,
                                                 TextAlignment::Left, {}});
        }
        if (auto* text = object->GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            const Vec2 scale = placed.pixelsPerUnit;
            // Fitting works in canvas units, so the rect is divided by the scale and the result
            // multiplied back: 300x90 pixels at 1.5 is fitted as 200x60, and a size of 40 becomes
            // 60 pixels. A zero scale skips the fitting to avoid dividing by zero.
            const float lineHeight = scale.x > 0 && scale.y > 0
                                         ? text->FittedFontSize({rect.size.x / scale.x, rect.size.y / scale.y})
                                         : text->fontSize;
            list.items.push_back(DrawList::Label{text->text, lineHeight * scale.y, text->bold,
                                                 Fade(text->color, placed.alpha), rect, text->alignment,
                                                 text->font});
        }
        if (auto* confetti = object->GetComponent<Confetti>(); confetti && confetti->enabled()) {
            for (const auto& piece : confetti->pieces()) {
                float opacity = confetti->Opacity(piece);
                if (opacity <= 0) continue;
                // Turning paper: its width swings as it flips.
                Vec2 size = Mul(confetti->pieceSize, placed.pixelsPerUnit);
                // The factor runs from 0.25 to 1, so a piece seen edge-on keeps a quarter of its
                // width. The spin shifts the phase, so pieces of equal age need not flip together.
                size.x *= 0.25f + 0.75f * std::abs(std::cos(piece.age * 7 + piece.spin));
                auto quad = ShapeGeometry::Outline(ShapeKind::Box, size, 0, {});
                Vec2 at = rect.position + Mul(piece.position, placed.pixelsPerUnit);
                // Each piece turns about its own centre before it is moved to its place in the
                // rect.
                for (Vec2& p : quad) p = at + Rotate(p, piece.angle);
                Emit(list, std::move(quad), Fade(piece.color, opacity * placed.alpha), identity);
            }
        }
    }
}

}  // namespace engine
