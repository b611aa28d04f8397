#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "state/MapInPlay.hpp"

namespace vl {

class Game;
class Log;
class Storage;

// Keeps the map in play for the turn controller: the moves made so far, written at every wait
// for a tap, and the moves of a map coming back (Continue, Take back) to be played again first.
class MapKeeper {
public:
    // At the map's start. A record handed over for this scene and run is played again; anything
    // else starts the map afresh, and the file of an earlier map goes.
    void Begin(const std::string& scene, Game* game, Storage& storage);

    // A map coming back is played again, unseen, until the wait after its last move.
    bool Replaying() const { return replaying_; }
    // Moves still to be played again.
    bool MovesLeft() const { return next_ < replay_.size(); }
    const MapMove& NextReplay() const { return replay_[next_]; }
    void SkipReplay() { next_ = replay_.size(); }

    // The player made this move (or it was played again).
    void Record(MapMove move);
    // The game waits for a tap: the record is written, unless the moves are still being replayed.
    void AtWait(Storage& storage, Log& log);

    // Player phases begun since the map started.
    std::int32_t cycle = 0;
    // Moves the player made in the phase in play.
    std::size_t MovesThisPhase() const;
    // The record without its last move.
    MapInPlay WithoutLast() const;
    const MapInPlay& Record() const { return record_; }
    bool Active() const { return active_; }

private:
    MapInPlay record_;
    std::vector<MapMove> replay_;
    std::size_t next_ = 0;
    bool replaying_ = false;
    bool active_ = false;  // a game is in memory, so there is a run to keep the map for
};

}  // namespace vl
