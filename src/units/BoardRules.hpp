#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Handle.hpp"
#include "rules/ActionChoice.hpp"
#include "rules/Personality.hpp"
#include "rules/PlayerChoices.hpp"

namespace vl {

class SimpleBoard;
class TileScript;
class UnitScript;

// The deciding code's answers about the board as it stands, shown on its tiles or named by them.

// The player's choices for the unit's turn, shown as highlights (a free turn, or directed play
// that offers one tile).
void HighlightAvailablePlayerMoves(SimpleBoard& board, UnitScript& unit);
// What a free turn of the unit would offer as the board stands, without showing it.
TileMarks PlayerChoicesNow(const SimpleBoard& board, const UnitScript& unit);
void DirectPlayerMoves(SimpleBoard& board, UnitScript& unit, Vec2 allowedTilePos);

// What the actor does with the tile it chose (the occupant, if any, is the tile's); `ownTile` when
// it chose the tile it stands on.
ActionKind ActionNow(ObjectRef actor, ObjectRef occupant, bool ownTile);
// The enemies a warhorn sounded from `home` would stun, in order; none when the holder cannot sound it.
std::optional<std::vector<Cell>> WarhornNow(const SimpleBoard& board, ObjectRef holder, Cell home);
// Where a unit pushed from `start` by a fight coming from `end` falls back, if anywhere.
std::optional<Cell> RetreatCellNow(const SimpleBoard& board, Vec2 start, Vec2 end);
// The tile a computer-led unit of the class and personality chooses from its cell, if any.
std::optional<Cell> EnemyTileNow(const SimpleBoard& board, Cell unit, std::string_view unitClass,
                                 Personality personality);

// Lines of fire: 0 the shot flies on, 1 the line ends here, 2 a target.
std::int32_t ShootableCode(const SimpleBoard& board, Vec2 tileLoc, const std::string& otherTag);
// The nearest opposing unit on the four straight lines from the shooter's tile, or none.
UnitScript* FindArrowTarget(const SimpleBoard& board, const TileScript& tile);

// Computer-led units' moves: 0 blocked, 1 free, 2 attackable; and the tiles a class may move to
// or attack from a board point, in its pattern's order.
std::int32_t TileAvailableForEnemy(const SimpleBoard& board, Vec2 pos, bool ignorePlayerUnits, bool InWater,
                                   bool AtkOnly);
std::vector<TileScript*> GetAvailableEnemyMoves(const SimpleBoard& board, Vec2 BoardPos,
                                                const std::string& unitClass, bool ignorePlayerUnits,
                                                bool IncludeRanged);

}  // namespace vl
