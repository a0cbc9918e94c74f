// One level frame drawn with SDL's software renderer into an off-screen 540x960 target
// (the draw list built from the scene, then turned into SDL calls and presented), against
// clearing and presenting an empty frame on the same target, measured in the same run.
// The world steps between frames, outside the timing, so the creature, the character and
// the rope's warning colour move as they do in play.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "LevelScene.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace {

using bench::kFrame;
using bench::LevelScene;

constexpr int kWidth = 540, kHeight = 960;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

/// A software renderer drawing into memory, as the window's fallback renderer does.
class SoftwareTarget {
public:
    SoftwareTarget()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
        if (!renderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    static engine::Vec2 Screen() { return {static_cast<float>(kWidth), static_cast<float>(kHeight)}; }

private:
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};

void BM_LevelFrameInSoftwareRenderer(benchmark::State& state) {
    LevelScene scene;
    SoftwareTarget target;
    scene.world().input.screenSize = SoftwareTarget::Screen();
    engine::DrawListBuilder builder(scene.world().resources());
    engine::SdlRenderer drawer(target.renderer());
    std::size_t items = 0, reused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.world().Step(kFrame);
        state.ResumeTiming();
        const engine::DrawList list = builder.Build(scene.world(), SoftwareTarget::Screen());
        drawer.Draw(list, engine::Rect{{0, 0}, SoftwareTarget::Screen()});
        SDL_RenderPresent(target.renderer());
        items = list.items.size();
        reused = drawer.reusedItems();
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["reused"] = static_cast<double>(reused);
}
BENCHMARK(BM_LevelFrameInSoftwareRenderer)->Unit(benchmark::kMillisecond);

// The draw list alone, without SDL.
void BM_LevelDrawListBuild(benchmark::State& state) {
    LevelScene scene;
    scene.world().input.screenSize = SoftwareTarget::Screen();
    engine::DrawListBuilder builder(scene.world().resources());
    for (auto _ : state) {
        state.PauseTiming();
        scene.world().Step(kFrame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(builder.Build(scene.world(), SoftwareTarget::Screen()));
    }
}
BENCHMARK(BM_LevelDrawListBuild)->Unit(benchmark::kMillisecond);

void BM_EmptyFrameInSoftwareRenderer(benchmark::State& state) {
    SoftwareTarget target;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer(), 20, 20, 36, 255);
        SDL_RenderClear(target.renderer());
        SDL_RenderPresent(target.renderer());
    }
}
BENCHMARK(BM_EmptyFrameInSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
