// What a first frame reads: the title screen's scene, or a story map's, with every template, sheet
// and clip it names, and the title's largest picture on its own. Each run starts from an empty cache.
#include <benchmark/benchmark.h>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Resources.hpp"

namespace {

// The title screen, or a story map with its board, pieces and their templates, sheets and music.
void BM_ReadScene(benchmark::State& state, const char* scene) {
    vl::ComponentRegistry registry;
    vl::RegisterEngineComponents(registry);
    vl::RegisterGameComponents(registry);
    vl::Log log;
    for (auto _ : state) {
        vl::Resources resources(VORLANS_DATA_DIR, registry, log);
        if (!resources.SceneByName(scene)) state.SkipWithError("the scene did not load");
    }
}
BENCHMARK_CAPTURE(BM_ReadScene, TitleScreen, "TitleScreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadScene, Story9, "Story9")->Unit(benchmark::kMicrosecond);

void BM_ReadTitleArt(benchmark::State& state) {
    vl::ComponentRegistry registry;
    vl::Log log;
    for (auto _ : state) {
        vl::Resources resources(VORLANS_DATA_DIR, registry, log);
        if (!resources.Sheet("UI/TitleArt")) state.SkipWithError("the title art did not load");
    }
}
BENCHMARK(BM_ReadTitleArt)->Unit(benchmark::kMicrosecond);

}  // namespace
