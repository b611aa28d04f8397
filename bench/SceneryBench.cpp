// A drawn frame of a wooded adventure map, waiting for the player's tap: the frame step
// and the draw list it hands the renderer. The argument turns the see-through scenery off (0)
// or on (1), so one run compares the two.
#include <benchmark/benchmark.h>

#include "BenchEngine.hpp"
#include "board/SeeThroughScenery.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/Game.hpp"

namespace {

// Seed 3, map 1 grows a forest: the most tall obstacles a map has.
void BM_WoodedMapDrawnFrame(benchmark::State& state) {
    std::unique_ptr<vl::Engine> made = vl::bench::MakeEngine();
    vl::Engine& engine = *made;
    engine.SetStorage(std::make_unique<vl::MemoryStorage>());
    vl::Player& run = vl::Game::Create().player;
    run.GameType = 1;
    run.Seed = 3;
    run.MapNum = 1;
    run.AddVorlans("ranger", 4);
    run.AddVorlans("knight", 4);
    run.AddVorlans("knight", 4);
    engine.LoadSceneNow("RandLevel");
    // Long enough for the map to be built and the first turn to be on offer.
    for (int i = 0; i < 600; ++i)
        engine.Step(1.0f / 60);
    engine.scene().ForEachObject([&](vl::SceneObject& o) {
        if (auto* fade = o.GetComponent<vl::SeeThroughScenery>()) fade->enabled = state.range(0) != 0;
    });
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        vl::DrawList list = vl::BuildDrawList(engine.scene());
        benchmark::DoNotOptimize(list.items.size());
    }
    vl::Game::current.reset();
}
BENCHMARK(BM_WoodedMapDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
