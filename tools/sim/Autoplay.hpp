#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.hpp"

namespace vl {

class Engine;

// How the bot plays.
struct AutoplayOptions {
    float dt = 0.1f;          // seconds per frame; actions and timers stay exact at this step
    int maxCycles = 400;      // turn cycles before a map counts as stalled
    int stallFrames = 20000;  // frames in which nothing moves on before the cycle counts as stalled
    int maxFramesPerMap = 400000;
    std::function<void(Engine&)> afterFrame;  // called after every frame the bot runs, to draw it
};

// One map's result: "won" (the next map or the town loaded), "lost" (the game-over screen),
// "ended" (another scene), "stalled" or "broken" (an invariant failed; `detail` says which).
struct MapResult {
    std::int32_t seed = 0;
    std::int32_t map = 0;
    std::string scene;
    std::string outcome;
    int turns = 0;  // cycles of player, enemy, Queen and neutral phases begun
    int frames = 0;
    std::string detail;
    bool Failed() const { return outcome == "stalled" || outcome == "broken"; }
};

// A headless player of adventure runs: it makes the plain player's move (`RankPlainMoves`), or
// now and then, by its own seeded generator (the game's generator is left to the game), taps any
// tile the game offers; it steps frames until the map
// is won or lost, and checks after every step the rules a player relies on: no unit on two
// tiles, no tile under two pieces, strengths within 1..MaxStr, and a turn cycle that moves on.
class Autoplay {
public:
    Autoplay(Engine& engine, AutoplayOptions options, std::int32_t botSeed);

    // Starts a new adventure run of that seed (the roster a new adventure gives) on its first map,
    // or straight on a later one, to soak the maps that runs seldom reach.
    bool StartRun(std::int32_t seed, std::int32_t mapNum = 1);
    // Plays the map the engine shows now to its end.
    MapResult PlayMap();

    // Empty when the board keeps the rules, else what broke.
    static std::string CheckInvariants(Engine& engine);

private:
    bool TapChoice(std::string& why);

    Engine& engine_;
    AutoplayOptions options_;
    Random bot_;
};

}  // namespace vl
