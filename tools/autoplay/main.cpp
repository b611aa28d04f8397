// vorlans-autoplay: plays adventure runs headless, map after map, and checks the rules a player
// relies on at every step (see the README).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "sim/Autoplay.hpp"
#include "sim/CommandTable.hpp"
#include "sim/ToolOptions.hpp"
#include "state/Game.hpp"

namespace {

// Builds a fresh engine and bot for each seed, plays maps until one is not won or the limit is
// reached, and writes one JSON line per map, then a summary line. The option callbacks write
// straight into an Args, Line turns a MapResult into JSON, and main keeps the counters across
// seeds. The exit code is 0 when no map failed, 1 when one did, and 2 for bad options or a first
// map that cannot be loaded.
struct Args {
    int firstSeed = 0, lastSeed = 0;
    int maps = 10;  // maps per run at most; a lost map ends the run
    int startMap = 1;
    vl::AutoplayOptions options;
    bool quiet = false;
};

// A single number sets both ends, so "5" plays seed 5 alone. "3..7" is cut at the first ".." into
// 3 and 7, while "7..3" is refused as an empty range. The outputs may already be changed when this
// returns false, so the caller must not use them then.
bool ParseSeeds(const std::string& text, int& first, int& last) {
    const auto dots = text.find("..");
    if (dots == std::string::npos) return vl::ParseInt(text, first) && vl::ParseInt(text, last);
    return vl::ParseInt(text.substr(0, dots), first) && vl::ParseInt(text.substr(dots + 2), last) &&
           first <= last;
}

int Usage() {
    std::cerr
        << "usage: vorlans-autoplay [--seeds N|FIRST..LAST] [--maps N] [--start-map N] [--dt S] [--quiet]\n";
    return 2;
}

nlohmann::ordered_json Line(const vl::MapResult& r) {
    nlohmann::ordered_json j;
    j["seed"] = r.seed;
    j["map"] = r.map;
    j["scene"] = r.scene;
    j["outcome"] = r.outcome;
    j["turns"] = r.turns;
    j["frames"] = r.frames;
    if (!r.detail.empty()) j["detail"] = r.detail;
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    const bool ok = vl::ParseToolOptions(
        argc, argv,
        {{"--seeds", [&](const std::string& v) { return ParseSeeds(v, a.firstSeed, a.lastSeed); }},
         {"--maps", vl::WholeAtLeast(a.maps, 1)},
         {"--start-map", vl::WholeAtLeast(a.startMap, 1)},
         {"--dt",
          [&](const std::string& v) {
              return vl::ParseFloat(v, a.options.dt) && a.options.dt > 0 && a.options.dt <= 1;
          }},
         {"--quiet",
          [&](const std::string&) {
              a.quiet = true;
              return true;
          },
          false}});
    if (!ok) return Usage();
    const auto started = std::chrono::steady_clock::now();
    int played = 0, won = 0, lost = 0, failed = 0;
    long long frames = 0;
    // The counter is wider than int, so stepping past a last seed of INT_MAX still ends the loop
    // instead of overflowing. A failure stops the remaining seeds.
    for (long long seed = a.firstSeed; seed <= a.lastSeed && failed == 0; ++seed) {
        vl::EngineOptions e;
        e.storage = std::make_unique<vl::MemoryStorage>();
        e.registerComponents = vl::RegisterGameComponents;
        vl::Engine engine(std::move(e));
        // The generator starts from the same value on every engine; the run's own seed goes to the
        // bot and to StartRun.
        engine.random().Seed(0);
        vl::Autoplay bot(engine, a.options, static_cast<std::int32_t>(seed));
        if (!bot.StartRun(static_cast<std::int32_t>(seed), a.startMap)) {
            std::cerr << "vorlans-autoplay: cannot load the first map\n";
            return 2;
        }
        for (int m = 0; m < a.maps; ++m) {
            const vl::MapResult r = bot.PlayMap();
            ++played;
            frames += r.frames;
            won += r.outcome == "won";
            lost += r.outcome == "lost";
            failed += r.Failed();
            // Quiet hides the ordinary maps only; a failed map is still printed.
            if (!a.quiet || r.Failed()) std::cout << Line(r).dump() << "\n";
            // Tested after counting and printing, so the map that ends the run is part of the
            // totals.
            if (r.outcome != "won") break;
        }
        // The current game is global and would outlive this seed's engine, so it is dropped before
        // the next run starts.
        vl::Game::current.reset();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    nlohmann::ordered_json summary;
    summary["maps"] = played;
    summary["won"] = won;
    summary["lost"] = lost;
    summary["failed"] = failed;
    summary["frames"] = frames;
    summary["seconds"] = seconds;
    // For example, 30 maps in 12 seconds give 30 * 60 / 12 = 150. The test keeps a zero duration
    // out of the division.
    summary["mapsPerMinute"] = seconds > 0 ? played * 60 / seconds : 0;
    std::cout << summary.dump() << "\n";
    return failed == 0 ? 0 : 1;
}
