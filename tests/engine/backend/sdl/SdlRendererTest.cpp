#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr int kWidth = 120, kHeight = 200;

/// A software renderer on a surface in memory, and the pixels it drew.
class Canvas {
public:
    Canvas()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
          drawer_(std::make_unique<engine::SdlRenderer>(renderer_.get())) {}
    ~Canvas() { drawer_.reset(); }

    engine::SdlRenderer& drawer() { return *drawer_; }
    std::vector<uint8_t> Draw(const DrawList& list) {
        // Drawn off-centre in a border, as the window letter-boxes.
        drawer_->Draw(list, Rect{{10, 20}, {100, 160}}, {0.1f, 0.1f, 0.2f, 1});
        SDL_RenderPresent(renderer_.get());
        std::vector<uint8_t> pixels(static_cast<std::size_t>(surface_->pitch) * kHeight);
        std::memcpy(pixels.data(), surface_->pixels, pixels.size());
        return pixels;
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    std::unique_ptr<engine::SdlRenderer> drawer_;
};

DrawList::Polygon Box(Vec2 at, Vec2 size, Color color) {
    return {{at, at + Vec2{size.x, 0}, at + size, at + Vec2{0, size.y}}, color};
}

/// Overlapping half-transparent boxes, then one that moves with `step`.
DrawList Scene(int step, Color first = {0.9f, 0.3f, 0.2f, 0.7f}) {
    DrawList list;
    list.screen = {100, 160};
    list.background = {0.5f, 0.8f, 0.9f, 1};
    list.items.push_back(Box({5, 5}, {60, 90}, first));
    for (int i = 0; i < 5; ++i)
        list.items.push_back(Box({10.5f + 12 * i, 30.25f + 9 * i}, {40, 50}, {0.2f, 0.3f + 0.1f * i, 0.9f, 0.45f}));
    list.items.push_back(Box({20 + 7.5f * step, 100}, {25, 25}, {1, 1, 0.2f, 0.8f}));
    return list;
}

TEST(SdlRendererTest, LeadingItemsKeptFromEarlierFramesDrawTheSamePixelsAsDrawingAfresh) {
    struct Frame {
        DrawList list;
        std::size_t reused;  // leading items taken from the still texture
    };
    const Color other{0.2f, 0.9f, 0.3f, 0.6f};
    const Frame frames[] = {
        {Scene(0), 0},          // nothing to compare with yet
        {Scene(1), 6},          // all but the moving box stayed: kept from now on
        {Scene(2), 6},
        {Scene(3, other), 0},   // the first item changed: drawn afresh
        {Scene(4, other), 6},
        {Scene(4, other), 7},   // nothing moved
        {Scene(5, other), 6},   // the kept items still lead the frame
    };
    Canvas kept;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        Canvas fresh;
        EXPECT_EQ(kept.Draw(frames[i].list), fresh.Draw(frames[i].list)) << "frame " << i;
        EXPECT_EQ(kept.drawer().reusedItems(), frames[i].reused) << "frame " << i;
        EXPECT_EQ(fresh.drawer().reusedItems(), 0u);
    }
}

}  // namespace
