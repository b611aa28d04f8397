// The map in play: writing it at a wait for a tap and reading it back, for a long map's worth of
// moves, and bringing a map back where it stood (entering it again and playing the moves).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/storage/DirectoryStorage.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/MapInPlay.hpp"

namespace {

vl::MapInPlay LongMap() {
    vl::MapInPlay r;
    r.scene = "Story16";
    r.run.MapNum = 16;
    r.run.MapName = "The Throne Room";
    for (const char* cls : {"knight", "ranger", "dragoon", "duelist", "inquisitor", "cleric"})
        r.run.AddVorlans(cls, 6);
    // Forty cycles of six soldiers, far longer than any map's winning line.
    for (int cycle = 0; cycle < 40; ++cycle)
        for (int unit = 0; unit < 6; ++unit)
            r.moves.push_back({cycle, false, false, unit, (cycle + unit) % 7});
    return r;
}

void BM_WriteMapInPlay(benchmark::State& state) {
    const vl::MapInPlay r = LongMap();
    vl::MemoryStorage storage;
    vl::Log log;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.Write(storage, log));
}
BENCHMARK(BM_WriteMapInPlay);

void BM_ReadMapInPlay(benchmark::State& state) {
    const vl::MapInPlay r = LongMap();
    vl::MemoryStorage storage;
    vl::Log log;
    for (auto _ : state) {
        state.PauseTiming();
        r.Write(storage, log);
        state.ResumeTiming();
        auto taken = vl::MapInPlay::Take(storage, log, r.run, r.scene);
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_ReadMapInPlay);

// The same written to a real directory, as at every wait: a new file, flushed to the disk, renamed.
void BM_WriteMapInPlayToDisk(benchmark::State& state) {
    const vl::MapInPlay r = LongMap();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorlans-resume-bench";
    vl::DirectoryStorage storage(dir);
    vl::Log log;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.Write(storage, log));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteMapInPlayToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
