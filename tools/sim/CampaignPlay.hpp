#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Handle.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

class Engine;
class SimSession;

// The turn on offer: whose it is, the tiles the board lets the player tap now, and the tiles a
// free turn of that unit would offer (in directed play the two differ).
struct OfferedTurn {
    ObjectRef unit;
    std::string unitClass;
    Cell cell;
    std::vector<Cell> offered;
    std::vector<Cell> legal;
};

// True while the turn controller waits for the player's tap and nothing else holds it.
bool WaitingForTap(Engine& engine);
// The turn on offer, or none when no tap is awaited.
std::optional<OfferedTurn> TurnOnOffer(Engine& engine);

// How a stretch of play ended.
enum class PlayStop { Input, Scene, Limit };
// Runs frames until a tap is awaited, the scene changes or `limit` frames have run; dialogue
// boxes are read through by a tap below the board now and then, as a player would.
PlayStop PlayOn(SimSession& s, int limit);
// A tap at the centre of a board cell, run for one frame.
void TapCell(SimSession& s, Cell cell);

}  // namespace vl
