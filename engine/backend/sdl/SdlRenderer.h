#pragma once
#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/backend/sdl/TtfFonts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Draws DrawLists with an SDL renderer (a window's, or a software one on a surface):
/// polygons as triangle fans with a one-pixel soft edge, PNGs as textures, text with
/// DejaVu Sans rendered at the size it is shown so it stays sharp. Caches textures, fonts
/// and text, and keeps the frame's leading items that did not change since the last frame
/// (the background, walls, obstacles) drawn in a texture, so a frame redraws only what
/// moved. The SDL renderer is not owned and must outlive this. Main thread.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the whole target to `border`, then draws the list into `viewport` (target
    /// pixels, origin at the top left), which shows the list's screen.
    void Draw(const DrawList& list, Rect viewport, Color border = {0, 0, 0, 1});
    /// How many leading items the last Draw took from the still texture instead of drawing them.
    std::size_t reusedItems() const { return reused_; }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    SDL_Texture* Texture(const std::filesystem::path& file);
    const TextTexture* Text(const std::string& text, const std::string& font, int pixelSize, bool bold, bool italic);
    void DrawPolygon(const DrawList::Polygon& polygon);
    void DrawSprite(const DrawList::Sprite& sprite);
    void DrawLabel(const DrawList::Label& label);
    void DrawPicture(const DrawList::Picture& picture);
    /// Forgets the uploads of textures not drawn lately.
    void DropUnusedPictures();
    void DrawItems(const DrawList& list, std::size_t from, std::size_t to);
    /// Draws the background and the first `count` items into the still texture.
    bool RenderStill(const DrawList& list, std::size_t count, int width, int height);
    Vec2 ToTarget(Vec2 screenPoint) const;

    SDL_Renderer* renderer_;
    Rect viewport_{};
    std::map<std::filesystem::path, SDL_Texture*> textures_;
    // Run-time textures as uploaded, by texture id; dropped when not drawn for a while.
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastDrawn = 0;
    };
    std::map<std::uint64_t, Upload> pictures_;
    std::uint64_t draws_ = 0;
    TtfFonts fonts_;
    std::map<std::tuple<std::string, std::string, int, bool, bool>, TextTexture> texts_;

    // The still texture holds the background and the first `still_.items` of a frame.
    SDL_Texture* stillTexture_ = nullptr;
    int stillWidth_ = 0, stillHeight_ = 0;
    DrawList still_;
    DrawList previous_;  // the last frame, to see which leading items stayed the same
    std::size_t reused_ = 0;
};

}  // namespace engine
