#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/SdlLibraries.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

constexpr std::string_view kRendererTag = "Renderer";
// Texts shown once (a counter going up) should not pile up.
constexpr std::size_t kMaxTextTextures = 384;
// Fewer unchanged leading items than this are cheaper to draw than to keep.
constexpr std::size_t kFewestStillItems = 4;

// The background is painted into the still texture beneath the items, so a new background colour
// or screen rules out reuse even if the items are equal.
bool SameFrame(const DrawList& a, const DrawList& b) { return a.screen == b.screen && a.background == b.background; }

/// How many leading items two frames share.
std::size_t SharedLead(const DrawList& a, const DrawList& b) {
    if (!SameFrame(a, b)) return 0;
    // Stops at the first difference or at the end of the shorter list, so lists of different
    // lengths are fine: 10 items against the same 10 plus 5 more share 10.
    auto [ai, bi] = std::ranges::mismatch(a.items, b.items);
    return static_cast<std::size_t>(ai - a.items.begin());
}

// Clamps before scaling, so colours outside 0 to 1 saturate instead of wrapping round; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (const SdlImageLibrary& image = SdlImageLibrary::Get(); image.error.empty()) image.Init(IMG_INIT_PNG);
}

// Runs while the SDL renderer still exists, as its textures belong to it. Files that failed to
// load and pictures without an upload are stored with a null texture, hence the checks; texts are
// stored only once they have one.
SdlRenderer::~SdlRenderer() {
    if (stillTexture_) SDL_DestroyTexture(stillTexture_);
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [source, upload] : pictures_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
}

// List coordinates have y going up from the bottom left, target pixels have y going down. With a
// viewport at y 100 and 800 high, a point at y 0 lands on 900 and one at y 800 on 100.
Vec2 SdlRenderer::ToTarget(Vec2 p) const {
    return {viewport_.position.x + p.x, viewport_.position.y + viewport_.size.y - p.y};
}

void SdlRenderer::Draw(const DrawList& list, Rect viewport, Color border) {
    viewport_ = viewport;
    SDL_Color b = ToSdl(border);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, b.a);
    SDL_RenderClear(renderer_);
    SDL_Rect area{static_cast<int>(viewport.position.x), static_cast<int>(viewport.position.y),
                  static_cast<int>(viewport.size.x), static_cast<int>(viewport.size.y)};

    // Keep the still texture while its items lead the frame; rebuild it when more (or
    // other) leading items have stayed the same since the last frame.
    const bool stillFits = stillTexture_ && stillWidth_ == area.w && stillHeight_ == area.h;
    // The still texture is usable only as a whole: if it holds 10 items and the new list differs
    // at the seventh, none of it can be reused, since the old item is already painted in.
    std::size_t reuse = stillFits && SharedLead(list, still_) == still_.items.size() ? still_.items.size() : 0;
    const std::size_t unchanged = SharedLead(list, previous_);
    // With 10 items in the texture and 25 unchanged since the last frame, it is rebuilt with 25.
    // If the seventh item has just changed, reuse is 0 and 6 are unchanged, so it is rebuilt with
    // those 6. When RenderStill fails, reuse keeps its earlier value and the remaining items are
    // drawn directly.
    if (unchanged >= kFewestStillItems && unchanged > reuse && RenderStill(list, unchanged, area.w, area.h))
        reuse = unchanged;
    // RenderStill points viewport_ at the texture's own origin, so it is put back before anything
    // is drawn to the real target.
    viewport_ = viewport;
    reused_ = reuse;

    if (reuse > 0) {
        // The texture already includes the background, so this copy replaces the fill in the other
        // branch.
        SDL_RenderCopy(renderer_, stillTexture_, nullptr, &area);
    } else {
        SDL_Color bg = ToSdl(list.background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    // Keeps items that reach past the screen's edge from painting over the border.
    SDL_RenderSetClipRect(renderer_, &area);
    DrawItems(list, reuse, list.items.size());
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Copied after the comparisons above, which need the list of the frame before.
    previous_ = list;
    DropUnusedPictures();
}

bool SdlRenderer::RenderStill(const DrawList& list, std::size_t count, int width, int height) {
    // The texture must match the viewport's pixel size, because it is copied one to one; a resized
    // window therefore gets a new one.
    if (!stillTexture_ || stillWidth_ != width || stillHeight_ != height) {
        if (stillTexture_) SDL_DestroyTexture(stillTexture_);
        stillTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        stillWidth_ = width;
        stillHeight_ = height;
        // A new texture has no defined content, so the record of what it holds is emptied too.
        // Otherwise the next Draw could match the old items and show garbage.
        still_ = {};
        if (!stillTexture_) return false;  // drawn in full every frame instead
        SDL_SetTextureScaleMode(stillTexture_, SDL_ScaleModeNearest);
    }
    // Leaves before the texture or still_ is touched, so what they held before still agrees.
    if (SDL_SetRenderTarget(renderer_, stillTexture_) != 0) return false;
    // Opaque and copied as it is, so the frame's pixels come out as if drawn directly.
    SDL_SetTextureBlendMode(stillTexture_, SDL_BLENDMODE_NONE);
    viewport_ = {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    DrawItems(list, 0, count);
    // Back to the default target before returning, as Draw goes on to paint the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    // Recorded after the items are drawn: still_ has to describe exactly what the texture shows,
    // or SharedLead in Draw would approve a wrong picture.
    still_.screen = list.screen;
    still_.background = list.background;
    still_.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void SdlRenderer::DrawItems(const DrawList& list, std::size_t from, std::size_t to) {
    // Both callers leave blending off for their opaque background, while soft edges and
    // translucent items need it. The range includes `from` and excludes `to`, and list order is
    // painting order.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = from; i < to; ++i) {
        const auto& item = list.items[i];
        if (auto* polygon = std::get_if<DrawList::Polygon>(&item))
            DrawPolygon(*polygon);
        else if (auto* sprite = std::get_if<DrawList::Sprite>(&item))
            DrawSprite(*sprite);
        else if (auto* label = std::get_if<DrawList::Label>(&item))
            DrawLabel(*label);
        else if (auto* picture = std::get_if<DrawList::Picture>(&item))
            DrawPicture(*picture);
    }
}

void SdlRenderer::DrawPicture(const DrawList::Picture& picture) {
    const engine::Texture* source = picture.texture;
    if (!source) return;
    Upload& upload = pictures_[picture.id];
    // Marked before the texture is made, so an entry whose creation fails also ages from its
    // latest attempt.
    upload.lastDrawn = draws_;
    // An SDL texture can't change size, so a source with new dimensions gets a new one, made just
    // below.
    if (upload.texture && (upload.width != source->width() || upload.height != source->height())) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                           source->width(), source->height());
        if (!upload.texture) return;
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        upload.width = source->width();
        upload.height = source->height();
        // Any version other than the source's own forces the upload in the next step.
        upload.version = source->version() + 1;  // never uploaded
    }
    if (upload.version != source->version()) {
        // The last argument is the length of a row in bytes: 4 bytes per RGBA pixel with no
        // padding, so 256 pixels make 1024.
        SDL_UpdateTexture(upload.texture, nullptr, source->pixels().data(), source->width() * 4);
        upload.version = source->version();
    }
    SDL_Color c = ToSdl(picture.color);
    SDL_SetTextureColorMod(upload.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(upload.texture, c.a);
    // The top left corner lies half a width to the left of the centre and half a height above it,
    // which is plus in list coordinates.
    Vec2 topLeft = ToTarget(picture.center + Vec2{-picture.size.x * 0.5f, picture.size.y * 0.5f});
    SDL_FRect target{topLeft.x, topLeft.y, picture.size.x, picture.size.y};
    SDL_RenderCopyF(renderer_, upload.texture, nullptr, &target);
}

void SdlRenderer::DropUnusedPictures() {
    // A texture that is gone is not drawn again; a few seconds of frames tell.
    constexpr std::uint64_t kUnusedDraws = 300;
    ++draws_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture last drawn at count 10 stays up to count 309 and goes at 310. One painted into
        // the still texture isn't marked while that is reused, so its upload can go too;
        // DrawPicture makes it again when needed.
        if (it->second.lastDrawn + kUnusedDraws > draws_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = pictures_.erase(it);
    }
}

void SdlRenderer::DrawPolygon(const DrawList::Polygon& polygon) {
    const auto& points = polygon.points;
    const int n = static_cast<int>(points.size());
    if (n < 3) return;
    // A fan for the inside and a ring fading to nothing one pixel out, for smooth edges.
    const auto outer = ShapeGeometry::Grow(points, 1.0f);
    SDL_Color inside = ToSdl(polygon.color);
    // Same colour with zero alpha, so the ring fades out without shifting towards another hue.
    SDL_Color edge{inside.r, inside.g, inside.b, 0};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(2 * n));
    auto vertex = [&](Vec2 p, SDL_Color c) {
        Vec2 t = ToTarget(p);
        vertices.push_back(SDL_Vertex{{t.x, t.y}, c, {0, 0}});
    };
    for (Vec2 p : points) vertex(p, inside);
    for (Vec2 p : outer) vertex(p, edge);
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(9 * n));
    // The fan starts at point 0, so it fills the outline properly when the whole inside can be
    // seen from there, as in a convex shape. Four points give the triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // Two triangles per side join the inner edge i, j to the outer points n + i, n + j. With n
        // = 4 the last side has i = 3 and j = 0, giving 3 0 4 and 3 4 7, which closes the ring.
        indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* SdlRenderer::Texture(const std::filesystem::path& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    const SdlImageLibrary& image = SdlImageLibrary::Get();
    SDL_Texture* texture = image.error.empty() ? image.LoadTexture(renderer_, file.c_str()) : nullptr;
    if (!texture)
        LogError(kRendererTag, "cannot load " + file.string() + ": " + (image.error.empty() ? IMG_GetError() : image.error));
    else
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_.emplace(file, texture);  // a failure is remembered too, so it is logged once
    return texture;
}

void SdlRenderer::DrawSprite(const DrawList::Sprite& sprite) {
    SDL_Texture* texture = Texture(sprite.file);
    if (!texture || sprite.fill <= 0) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Color c = ToSdl(sprite.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const float fill = std::min(sprite.fill, 1.0f);
    Vec2 topLeft = ToTarget(sprite.center + Vec2{-sprite.size.x * 0.5f, sprite.size.y * 0.5f});
    // A partial fill shows the left part of the image unsqueezed: at 0.25 a 100 pixel wide image
    // gives its first 25 columns, drawn a quarter as wide. At least one column is kept for tiny
    // fills.
    SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * fill))), h};
    SDL_FRect target{topLeft.x, topLeft.y, sprite.size.x * fill, sprite.size.y};
    // The pivot is measured from the target's top left but uses the full size, so a partly filled
    // sprite turns about the same point as a full one. SDL turns clockwise, hence the negated
    // angle.
    SDL_FPoint pivot{sprite.size.x * 0.5f, sprite.size.y * 0.5f};
    SDL_RenderCopyExF(renderer_, texture, &source, &target, -sprite.angle, &pivot,
                      sprite.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

const SdlRenderer::TextTexture* SdlRenderer::Text(const std::string& text, const std::string& fontFile, int pixelSize,
                                                  bool bold, bool italic) {
    auto key = std::make_tuple(text, fontFile, pixelSize, bold, italic);
    if (auto it = texts_.find(key); it != texts_.end()) return &it->second;
    TTF_Font* font = fonts_.Get(fontFile, pixelSize, bold, italic);
    if (!font) return nullptr;
    SDL_Surface* surface = SdlTtfLibrary::Get().RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!made.texture) return nullptr;
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    if (texts_.size() >= kMaxTextTextures) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
    return &texts_.emplace(std::move(key), made).first->second;
}

void SdlRenderer::DrawLabel(const DrawList::Label& label) {
    int size = TextLayout::PixelSize(label.pixelSize);
    if (size < 4 || label.color.a <= 0) return;
    const TextTexture* text = Text(label.text, label.font, size, label.bold, label.italic);
    if (!text) return;
    if (text->width > label.rect.size.x && label.rect.size.x > 0) {
        // Too long for its rect: drawn again smaller rather than squeezed, to stay sharp.
        int fitted = static_cast<int>(
            std::floor(static_cast<float>(size) * label.rect.size.x / static_cast<float>(text->width)));
        if (fitted >= 4 && fitted < size) {
            // The second lookup may have emptied the cache, but then it also returned a texture,
            // so `text` is replaced and no dead pointer is used.
            if (const TextTexture* smaller = Text(label.text, label.font, fitted, label.bold, label.italic)) text = smaller;
        }
    }
    SDL_Color c = ToSdl(label.color);
    SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text->texture, c.a);
    const float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
    float x = label.rect.position.x;
    if (label.alignment == TextAlignment::Center)
        x = label.rect.center().x - w * 0.5f;
    else if (label.alignment == TextAlignment::Right)
        x = label.rect.xMax() - w;
    Vec2 topLeft = ToTarget({x, label.rect.center().y + h * 0.5f});
    // Whole pixels and the texture's own size, so the glyphs are not resampled and blurred.
    SDL_Rect target{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), text->width,
                    text->height};
    SDL_RenderCopy(renderer_, text->texture, nullptr, &target);
}

}  // namespace engine
