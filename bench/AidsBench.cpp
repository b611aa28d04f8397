// The player's aids on a board frame: the intents planned and drawn every settled frame, against
// the same frame with them hidden.
#include <benchmark/benchmark.h>

#include "BenchEngine.hpp"
#include "state/Game.hpp"

namespace {

void BM_BoardFrameWithIntents(benchmark::State& state) {
    vl::Game::current.reset();
    vl::Game::Create().options.ShowIntents = state.range(0) != 0;
    auto engine = vl::bench::MakeEngine();
    engine->LoadSceneNow("TestBoard");
    for (int i = 0; i < 10; ++i)
        engine->Step(1.0f / 60);
    for (auto _ : state)
        engine->Step(1.0f / 60);
    vl::Game::current.reset();
}
BENCHMARK(BM_BoardFrameWithIntents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
