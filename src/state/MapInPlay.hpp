#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Expected.hpp"
#include "state/Player.hpp"

namespace vl {

class Log;
class Storage;

// One thing the player did on a map: a tap on a board cell, or the finish button. `cycle` counts
// the player phases since the map began, so the moves of the phase in play can be told apart.
struct MapMove {
    std::int32_t cycle = 0;
    bool finish = false;
    bool busy = false;  // the finish button pressed while pieces were still moving
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const MapMove&) const = default;
};

// The map in play, kept in a file of its own beside the two save files so a closed game comes
// back where it stood. Play on a map follows from its start and the player's moves alone (the
// generator is seeded from the run, and nothing after that draws on chance), so the map's scene,
// the run it was entered with and the moves made decide everything that follows.
struct MapInPlay {
    static constexpr std::int32_t FormatVersion = 1;
    static constexpr std::string_view FileName = "/VorlansResume.json";
    // Far beyond any map's length; a file claiming more is damaged.
    static constexpr std::size_t MaxMoves = 20000;
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    std::string scene;
    Player run;  // as the map was entered
    std::vector<MapMove> moves;

    // The same map, run and moves (the roster list's bookkeeping is not kept).
    bool operator==(const MapInPlay& o) const {
        return scene == o.scene && SameRun(run, o.run) && moves == o.moves;
    }

    // The cycle of the last move, or -1 without moves.
    std::int32_t LastCycle() const { return moves.empty() ? -1 : moves.back().cycle; }
    // The same run: type, map, seed, name and roster (a list's bookkeeping aside).
    static bool SameRun(const Player& a, const Player& b);

    std::string ToJson() const;
    // The record, or why the text is not one this game wrote.
    static Expected<MapInPlay> FromJson(std::string_view text);

    // Replaces the file whole; a failure is logged and false.
    bool Write(Storage& storage, Log& log) const;
    // The record kept for this run, if there is a sound one. A file that cannot be read, is
    // damaged or belongs to another run or map is set aside (removed, with a line in the log).
    static std::optional<MapInPlay> Take(Storage& storage, Log& log, const Player& run,
                                         const std::string& scene);
    // Removes the file; nothing when there is none.
    static void Clear(Storage& storage);
};

}  // namespace vl
