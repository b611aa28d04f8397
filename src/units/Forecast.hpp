#pragma once
#include <optional>

#include "rules/BattleOutcome.hpp"

namespace vl {

class SimpleBoard;
class TileScript;
class UnitScript;

// The fight `attacker` would fight on `target` if it acted now: the one decision the unit's action
// plays, read from the board as it stands. None when the tile holds no unit to fight.
std::optional<BattleOutcome> ForecastFight(const SimpleBoard& board, const UnitScript& attacker,
                                           const TileScript& target);

}  // namespace vl
