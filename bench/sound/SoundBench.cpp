// The board's frame with its sound: music, ambience and effects playing through the desktop
// mixer (without a device, so the mixing is timed here), against the same frame in silence.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMixFrames = 44100 / 60;  // one frame's worth of stereo output

std::unique_ptr<vl::Engine> MakeEngine(std::unique_ptr<vl::AudioOutput> audio) {
    vl::EngineOptions options;
    options.registerComponents = vl::RegisterGameComponents;
    options.audio = std::move(audio);
    auto engine = std::make_unique<vl::Engine>(std::move(options));
    engine->LoadSceneNow("TestBoard");
    return engine;
}

// The board at rest in silence: the baseline.
void BM_BoardFrameSilent(benchmark::State& state) {
    auto engine = MakeEngine(nullptr);
    for (int i = 0; i < 10; ++i)
        engine->Step(kFrame);
    for (auto _ : state)
        engine->Step(kFrame);
}
BENCHMARK(BM_BoardFrameSilent)->Unit(benchmark::kMicrosecond);

// The same frame with music and ambience playing and an effect struck every half second, and
// the mixer's share of that frame. The slowest frame is reported too.
void BM_BoardFrameWithSound(benchmark::State& state) {
    auto owned = std::make_unique<vl::SdlAudio>(false);
    vl::SdlAudio* audio = owned.get();
    auto engine = MakeEngine(std::move(owned));
    std::vector<vl::AudioSource*> effects;
    if (vl::SceneObject* actions = engine->scene().Find("UnitAction").Get())
        effects = actions->GetComponentsInChildren<vl::AudioSource>();
    std::vector<float> out(static_cast<std::size_t>(kMixFrames) * 2);
    // Let the synthesis thread make the music, ambience and effects before timing.
    for (vl::AudioSource* e : effects)
        e->Play();
    for (int i = 0; i < 240; ++i) {
        engine->Step(kFrame);
        audio->Mix(out.data(), kMixFrames);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double slowest = 0;
    std::size_t frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!effects.empty() && frame % 30 == 0) effects[(frame / 30) % effects.size()]->Play();
        engine->Step(kFrame);
        audio->Mix(out.data(), kMixFrames);
        slowest = std::max(
            slowest,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++frame;
    }
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_BoardFrameWithSound)->Unit(benchmark::kMicrosecond);

// The mixer alone with a music track, an ambient sound and two effects sounding.
void BM_MixOneFrame(benchmark::State& state) {
    auto owned = std::make_unique<vl::SdlAudio>(false);
    vl::SdlAudio* audio = owned.get();
    auto engine = MakeEngine(std::move(owned));
    std::vector<float> out(static_cast<std::size_t>(kMixFrames) * 2);
    const vl::AudioClip* music = engine->resources().Clip("Music/Forest");
    const vl::AudioClip* birds = engine->resources().Clip("Ambient/ForestBirds");
    const vl::AudioClip* hit = engine->resources().Clip("Sounds/SwordHit");
    const vl::AudioClip* charge = engine->resources().Clip("Sounds/Charge");
    for (const vl::AudioClip* c : {music, birds, hit, charge})
        audio->Play(*c, 1, true);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (auto _ : state) {
        audio->Mix(out.data(), kMixFrames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Unit(benchmark::kMicrosecond);

// From Play to the first audible sample of a music track, on a fresh mixer each time, with the
// cost of the Play call itself (what the frame that starts the music pays).
void BM_MusicFirstSound(benchmark::State& state, const char* name) {
    auto engine = MakeEngine(nullptr);
    const vl::AudioClip* music = engine->resources().Clip(name);
    if (!music) {
        state.SkipWithError("no such clip");
        return;
    }
    std::vector<float> out(2 * 64);
    double playUs = 0;
    for (auto _ : state) {
        vl::SdlAudio audio(false);
        const auto t0 = std::chrono::steady_clock::now();
        audio.Play(*music, 1, true);
        playUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        do
            audio.Mix(out.data(), 64);
        while (std::all_of(out.begin(), out.end(), [](float x) { return x == 0; }));
    }
    state.counters["play_us"] = benchmark::Counter(playUs, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_MusicFirstSound, Title, "Music/Title")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MusicFirstSound, Plains, "Music/Plains")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
