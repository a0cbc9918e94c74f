// A frame's cost for a chain of nested objects, each with a component that updates, against
// the same number of objects side by side: the chain must cost about the same per object,
// whatever its depth.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void Frame(benchmark::State& state, bool nested) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::Resources resources(".");
    engine::World world({&prefs, &resources});
    engine::Transform* parent = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        auto& go = world.CreateGameObject("N", parent);
        go.AddComponent<Ticker>();
        if (nested) parent = &go.transform();
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameNestedChain(benchmark::State& state) { Frame(state, true); }
void BM_FrameFlatReference(benchmark::State& state) { Frame(state, false); }

BENCHMARK(BM_FrameNestedChain)->Arg(64)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameFlatReference)->Arg(64)->Arg(1000)->Arg(10000);

}  // namespace
