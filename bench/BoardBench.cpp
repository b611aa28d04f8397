// One frame of the board scene and loading it, headless.
#include <benchmark/benchmark.h>

#include "BenchEngine.hpp"

namespace {

using vl::bench::MakeEngine;

// A fresh engine each time: reading the scene's files is part of the cost.
void BM_LoadBoardSceneCold(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = MakeEngine();
        engine->LoadSceneNow("TestBoard");
        engine->Step(1.0f / 60);
        benchmark::DoNotOptimize(engine->scene().ObjectCount());
    }
}
BENCHMARK(BM_LoadBoardSceneCold)->Unit(benchmark::kMillisecond);

// The scene's data already read once, as on every later visit of the scene.
void BM_LoadBoardSceneWarm(benchmark::State& state) {
    auto engine = MakeEngine();
    for (auto _ : state) {
        engine->LoadSceneNow("TestBoard");
        engine->Step(1.0f / 60);
        benchmark::DoNotOptimize(engine->scene().ObjectCount());
    }
}
BENCHMARK(BM_LoadBoardSceneWarm)->Unit(benchmark::kMillisecond);

// The board waiting for the player's tap, its highlights pulsing.
void BM_BoardFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    engine->LoadSceneNow("TestBoard");
    for (int i = 0; i < 10; ++i)
        engine->Step(1.0f / 60);
    for (auto _ : state)
        engine->Step(1.0f / 60);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
