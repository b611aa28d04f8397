// What drawing costs beside the headless frame (`BM_BoardFrame` in vorlans_bench): the board's
// frame shown by each way of drawing on the desktop, and a story map's camera zoom, all into
// 1280 × 720 pictures in memory with SDL's software renderer, as on a machine without a GPU.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/sdl/SdlDirtyPresenter.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "presentation/CameraScript.hpp"

namespace {

using vl::bench::MakeEngine;

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1280, kHeight = 720;

// The board waiting for the player's tap, its highlights pulsing, past the scene's fade-in.
std::unique_ptr<vl::Engine> WaitingBoard(const char* scene) {
    auto engine = MakeEngine();
    engine->LoadSceneNow(scene);
    for (int i = 0; i < 90; ++i)
        engine->Step(kFrame);
    return engine;
}

std::unique_ptr<vl::SdlDirtyPresenter> Presenter(benchmark::State& state) {
    auto made = vl::SdlDirtyPresenter::InMemory(kWidth, kHeight, vl::DefaultFontFile(VORLANS_DATA_DIR));
    if (!made) {
        state.SkipWithError(made.error().c_str());
        return nullptr;
    }
    return std::move(*made);
}

// One frame: the engine's step, its draw list, and the presenter drawing what changed since the
// frame before (the window's way without a GPU); with `whole`, the same frame redrawn whole.
void PresentFrames(benchmark::State& state, const char* scene, bool whole) {
    auto engine = WaitingBoard(scene);
    auto presenter = Presenter(state);
    if (!presenter) return;
    auto shown = std::make_unique<vl::DrawList>(vl::BuildDrawList(engine->scene()));
    presenter->Present(*shown, nullptr, kWidth, kHeight);
    for (auto _ : state) {
        engine->Step(kFrame);
        auto list = std::make_unique<vl::DrawList>(vl::BuildDrawList(engine->scene()));
        presenter->Present(*list, whole ? nullptr : shown.get(), kWidth, kHeight);
        shown = std::move(list);
    }
}

void BM_BoardFramePartial(benchmark::State& state) {
    PresentFrames(state, "TestBoard", false);
}
BENCHMARK(BM_BoardFramePartial)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameWhole(benchmark::State& state) {
    PresentFrames(state, "TestBoard", true);
}
BENCHMARK(BM_BoardFrameWhole)->Unit(benchmark::kMicrosecond);

// A story map waiting, its clouds drifting, drawn in parts.
void BM_StoryFramePartial(benchmark::State& state) {
    PresentFrames(state, "Story9", false);
}
BENCHMARK(BM_StoryFramePartial)->Unit(benchmark::kMicrosecond);

// The board through the renderer the GPU path uses (here on SDL's software renderer), every
// frame drawn whole as that path does.
void BM_BoardFrameRenderer(benchmark::State& state) {
    auto engine = WaitingBoard("TestBoard");
    auto made = vl::SdlOffscreen::Create(kWidth, kHeight, vl::DefaultFontFile(VORLANS_DATA_DIR));
    if (!made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    for (auto _ : state) {
        engine->Step(kFrame);
        (*made)->Draw(*engine);
    }
}
BENCHMARK(BM_BoardFrameRenderer)->Unit(benchmark::kMicrosecond);

// Story9's camera gliding in to a speaker as a dialogue does, and back out, frame after frame,
// each frame drawn in parts: every picture is scaled anew while the camera moves.
void BM_StoryZoom(benchmark::State& state) {
    auto engine = WaitingBoard("Story9");
    auto presenter = Presenter(state);
    if (!presenter) return;
    vl::CameraScript* camera = engine->scene().FindObjectOfType<vl::CameraScript>();
    if (!camera) {
        state.SkipWithError("the story map has no camera script");
        return;
    }
    const vl::Vec2 at = camera->object().Position().xy();
    auto shown = std::make_unique<vl::DrawList>(vl::BuildDrawList(engine->scene()));
    presenter->Present(*shown, nullptr, kWidth, kHeight);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) camera->ZoomTo(at + vl::Vec2{0.5f, 0.5f}, 1.4f);
        if (frame % 120 == 60) camera->ResetZoom();
        ++frame;
        engine->Step(kFrame);
        auto list = std::make_unique<vl::DrawList>(vl::BuildDrawList(engine->scene()));
        presenter->Present(*list, shown.get(), kWidth, kHeight);
        shown = std::move(list);
    }
    state.counters["keptMpx"] = static_cast<double>(presenter->KeptPixels()) / 1e6;
}
BENCHMARK(BM_StoryZoom)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
