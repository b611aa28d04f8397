#pragma once
#include <optional>

#include "rules/BoardPoint.hpp"

namespace vl {

struct PieceView;

// What a unit's turn on a tile comes to, decided before any step is built.
enum class ActionKind {
    Move,         // onto an empty tile
    Hold,         // on its own tile
    QueenStep,    // the Queen walks on: she trades places with a soldier, or finds herself there
    PickUp,       // a powerup
    AttackQueen,  // an enemy reaches her: the map is lost
    Battle,       // a player unit and an enemy fight
    Nothing,      // a target no rule covers
};

// The kind of action `actor` takes on a tile holding `occupant` (none when it is empty);
// `ownTile` when the tile is the one the actor stands on. Reads the copies only.
ActionKind DecideAction(const PieceView& actor, const std::optional<PieceView>& occupant, bool ownTile);

}  // namespace vl
