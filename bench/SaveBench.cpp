/*
 * Times turning a run and the settings into bytes and back, then a save and a load through storage
 * held in memory. The codec benchmarks work on local values, while the last two put the same run
 * in the shared game state and clear it when done. Inputs are built before each timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Log.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/Game.hpp"
#include "state/RecordCodec.hpp"
#include "state/SaveLoad.hpp"

namespace {

vl::Player RunWithRoster() {
    vl::Player player;
    player.GameType = 1;
    player.MapNum = 7;
    player.Seed = 421;
    player.AddVorlans("knight", 5);
    player.AddVorlans("ranger", 4);
    player.AddVorlans("cleric", 3);
    return player;
}

void BM_WriteRunFile(benchmark::State& state) {
    const vl::Player player = RunWithRoster();
    for (auto _ : state) {
        // The result lives for one pass, so freeing it is timed along with the encoding.
        auto bytes = vl::RecordCodec::EncodePlayer(player);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_WriteRunFile);

void BM_ReadRunFile(benchmark::State& state) {
    // Encoded once, outside the loop; the star takes the bytes out of the result, so this run must
    // be one that encodes.
    const auto bytes = *vl::RecordCodec::EncodePlayer(RunWithRoster());
    for (auto _ : state) {
        auto player = vl::RecordCodec::DecodePlayer(bytes);
        benchmark::DoNotOptimize(player);
    }
}
BENCHMARK(BM_ReadRunFile);

void BM_WriteSettingsFile(benchmark::State& state) {
    const vl::PlayerMeta meta;
    for (auto _ : state) {
        auto bytes = vl::RecordCodec::EncodeMeta(meta);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_WriteSettingsFile);

void BM_ReadSettingsFile(benchmark::State& state) {
    const auto bytes = vl::RecordCodec::EncodeMeta(vl::PlayerMeta{});
    for (auto _ : state) {
        auto meta = vl::RecordCodec::DecodeMeta(bytes);
        benchmark::DoNotOptimize(meta);
    }
}
BENCHMARK(BM_ReadSettingsFile);

// The whole save and load through the storage interface (kept in memory: a real disk adds the
// cost of its flush, which no code of ours can shorten).
void BM_SaveBothFiles(benchmark::State& state) {
    // Save is handed no player, so the run goes into the game state first.
    vl::Game::Create().player = RunWithRoster();
    vl::MemoryStorage storage;
    vl::Log log;
    for (auto _ : state)
        benchmark::DoNotOptimize(vl::SaveLoad::Save(storage, log));
    vl::Game::current.reset();
}
BENCHMARK(BM_SaveBothFiles);

void BM_LoadRun(benchmark::State& state) {
    vl::Game::Create().player = RunWithRoster();
    vl::MemoryStorage storage;
    vl::Log log;
    // One save before timing gives every pass the same stored run to read.
    vl::SaveLoad::Save(storage, log);
    for (auto _ : state) {
        auto player = vl::SaveLoad::LoadPlayer(storage);
        benchmark::DoNotOptimize(player);
    }
    vl::Game::current.reset();
}
BENCHMARK(BM_LoadRun);

}  // namespace
