// One frame of a board with a dozen units, each playing a five-step action: the cost the
// action queue adds to a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.hpp"
#include "platform/Engine.hpp"
#include "rules/BoardPoint.hpp"
#include "units/ActDamage.hpp"
#include "units/ActMove.hpp"
#include "units/ActPose.hpp"
#include "units/ActionRunner.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

constexpr int kUnits = 12;

// Walk out, flash, walk back, pose, walk out again: long walks so every frame polls a moving step.
std::vector<std::unique_ptr<uAct>> FiveSteps(UnitScript& unit) {
    const Vec2 home = unit.object().Position().xy();
    const Vec2 away{home.x + 0.5f, home.y + 0.25f};
    std::vector<std::unique_ptr<uAct>> steps;
    steps.push_back(std::make_unique<ActMove>(unit, away, 0.01f));
    steps.push_back(std::make_unique<ActFlash>(unit));
    steps.push_back(std::make_unique<ActMove>(unit, home, 0.01f));
    steps.push_back(std::make_unique<ActPose>(unit, "idle"));
    steps.push_back(std::make_unique<ActMove>(unit, away, 0.01f));
    return steps;
}

// The sandbox scene loaded, or none with the benchmark skipped.
std::unique_ptr<Engine> Sandbox(benchmark::State& state) {
    auto engine = bench::MakeEngine();
    if (engine->LoadSceneNow("Sandbox")) return engine;
    state.SkipWithError("Sandbox scene did not load");
    return nullptr;
}

// A dozen knights in two rows across the board.
std::vector<ObjectRef> PlaceKnights(Engine& engine) {
    const ObjectTemplate* unitTemplate = engine.resources().Template("Prefabs/Units/Knight");
    std::vector<ObjectRef> knights;
    for (int i = 0; i < kUnits; ++i)
        knights.push_back(
            engine.scene().Instantiate(*unitTemplate, Vec3(BoardToWorld({float(i % 6), float(i / 6 * 3)}))));
    return knights;
}

void BM_FrameWithTwelveUnitActions(benchmark::State& state) {
    auto engine = Sandbox(state);
    if (!engine) return;
    engine->Step(1.0f / 60);
    std::vector<std::pair<Ref<UnitScript>, Ref<ActionRunner>>> actors;
    for (ObjectRef o : PlaceKnights(*engine)) {
        auto& runner = o->AddComponent<ActionRunner>();
        actors.emplace_back(o->GetComponent<UnitScript>(), &runner);
    }
    engine->Step(1.0f / 60);
    for (auto& [unit, runner] : actors)
        runner->BeginActs(FiveSteps(*unit));
    for (auto _ : state) {
        engine->Step(1.0f / 60);
        state.PauseTiming();
        for (auto& [unit, runner] : actors)
            if (runner->IsComplete) runner->BeginActs(FiveSteps(*unit));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithTwelveUnitActions)->Unit(benchmark::kMicrosecond);

// The same board with nobody acting, to tell the queue's share from the scene's own.
void BM_FrameOfIdleSandbox(benchmark::State& state) {
    auto engine = Sandbox(state);
    if (!engine) return;
    PlaceKnights(*engine);
    engine->Step(1.0f / 60);
    for (auto _ : state)
        engine->Step(1.0f / 60);
}
BENCHMARK(BM_FrameOfIdleSandbox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vl
