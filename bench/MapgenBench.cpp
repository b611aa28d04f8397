// Generating an adventure map, planning its tiles and objects, and loading the whole board
// scene that builds it.
#include <benchmark/benchmark.h>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "rules/MapBuildPlan.hpp"
#include "rules/MapGenerator.hpp"
#include "state/Game.hpp"

namespace {

// The grids alone, a new seed each time.
void BM_GenerateMap(benchmark::State& state) {
    vl::Random random;
    std::int32_t seed = 0;
    vl::MapGenInputs in;
    in.rosterSize = 3;
    in.doodadDensity = 4;
    for (auto _ : state) {
        random.Seed(++seed);
        in.mapNum = 1 + seed % 30;
        vl::MapGenerator gen(random, in);
        gen.GenerateLevel();
        benchmark::DoNotOptimize(gen.InteractLayer);
    }
}
BENCHMARK(BM_GenerateMap)->Unit(benchmark::kMicrosecond);

// The grids and the plan of every tile and object the scene will create.
void BM_GenerateAndPlanMap(benchmark::State& state) {
    vl::Random random;
    std::int32_t seed = 0;
    vl::MapGenInputs in;
    in.rosterSize = 3;
    in.doodadDensity = 4;
    vl::BuildInputs build;
    build.shortDoodadSprites = build.tallDoodadSprites = 4;
    build.powerups = 7;
    build.enemies = 4;
    build.rosterClasses = {"ranger", "knight", "knight"};
    build.rosterPowers = {4, 4, 4};
    for (auto _ : state) {
        random.Seed(++seed);
        vl::MapGenerator gen(random, in);
        gen.GenerateLevel();
        const vl::MapBuildPlan plan =
            vl::PlanLevel(gen.LayoutLayer, gen.InteractLayer, gen.QStartPos, build, random);
        benchmark::DoNotOptimize(plan.spawns.size());
    }
}
BENCHMARK(BM_GenerateAndPlanMap)->Unit(benchmark::kMicrosecond);

// The adventure board scene loaded and started: the map generated and built into tiles,
// obstacles, pickups, enemies and the roster, with everything else the scene holds.
void BM_LoadAdventureScene(benchmark::State& state) {
    vl::EngineOptions options;
    options.storage = std::make_unique<vl::MemoryStorage>();
    options.registerComponents = vl::RegisterGameComponents;
    vl::Engine engine(std::move(options));
    std::int32_t seed = 0;
    for (auto _ : state) {
        vl::Player& run = vl::Game::Create().player;
        run.GameType = 1;
        run.Seed = ++seed;
        run.MapNum = 1 + seed % 4;
        run.AddVorlans("ranger", 4);
        run.AddVorlans("knight", 4);
        run.AddVorlans("knight", 4);
        engine.LoadSceneNow("RandLevel");
        engine.Step(1.0f / 60);
        benchmark::DoNotOptimize(engine.scene().ObjectCount());
    }
    vl::Game::current.reset();
}
BENCHMARK(BM_LoadAdventureScene)->Unit(benchmark::kMillisecond);

}  // namespace
