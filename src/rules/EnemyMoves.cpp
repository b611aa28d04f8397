/*
 * Works out which tiles a computer-led unit may step onto or strike, as a list in a fixed order. A
 * class name and a float point become a move pattern and a cell, and the pattern picks an offset
 * table or a ray length. The helpers walk those offsets and put each tile to CellAvailability,
 * whose code decides whether it is listed. The view is only read and nothing is kept between
 * calls. The order of the table entries becomes the order of the list.
 */
#include "rules/EnemyMoves.hpp"

#include <cctype>
#include <string>

#include "rules/BoardView.hpp"
#include "rules/UnitClasses.hpp"

namespace vl {

namespace {

struct Offset {
    int dx, dy;
};

constexpr Offset kNeighbours[] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Offset kCivilianSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Offset kRayDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr Offset kSpearmanSteps[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
constexpr Offset kSpearmanReach[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
// Eight neighbours and eight leaps make 16 entries, exactly the capacity of EnemyMoveList.
// push_back does not check for room, so one more offset here needs a larger list.
constexpr Offset kDragoonMoves[] = {{-1, 1}, {1, 1},  {-1, -1}, {1, -1}, {-1, 2}, {1, 2},
                                    {-2, 1}, {0, 1},  {2, 1},   {-1, 0}, {1, 0},  {-2, -1},
                                    {0, -1}, {2, -1}, {-1, -2}, {1, -2}};
constexpr Offset kLeaps[] = {{-1, 2}, {1, 2}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}, {-1, -2}, {1, -2}};

// TileAvailableForEnemy on a whole cell.
std::int32_t CellAvailability(const BoardView& view, int x, int y, bool ignorePlayerUnits, bool inWater,
                              bool atkOnly) {
    // Steps and rays pass in coordinates beyond the edge unchecked, so this null test is what
    // turns them away.
    const CellView* cell = view.At(x, y);
    // A cell without a tile cannot be stood on either.
    if (!cell || !cell->exists || !cell->walkable) return kEnemyTileBlocked;
    if (!cell->occupant) return atkOnly ? kEnemyTileBlocked : kEnemyTileFree;
    // Placed before the tag tests, so for a unit in water even the Queen counts as blocked.
    if (inWater) return kEnemyTileBlocked;
    const std::string& tag = cell->occupant->tag;
    if (tag == "Queen") return kEnemyTileAttackable;
    // While planning, the code is free rather than attackable, so a ray runs on through the player
    // unit instead of ending there.
    if (tag == "PlayerUnit") return ignorePlayerUnits ? kEnemyTileFree : kEnemyTileAttackable;
    return kEnemyTileBlocked;
}

template <std::size_t N>
void AddSteps(EnemyMoveList& list, const BoardView& view, Cell from, const Offset (&offsets)[N],
              bool ignorePlayerUnits, bool inWater) {
    // Each target is tested by itself and the tiles between are not looked at, which lets leaps
    // pass over anything.
    for (const Offset& o : offsets)
        if (CellAvailability(view, from.x + o.dx, from.y + o.dy, ignorePlayerUnits, inWater, false) >
            kEnemyTileBlocked)
            list.push_back({from.x + o.dx, from.y + o.dy});
}

// Each ray runs over free tiles, ends on the first attackable one and stops short of anything else.
void AddRays(EnemyMoveList& list, const BoardView& view, Cell from, int maxLength, bool ignorePlayerUnits) {
    for (const Offset& d : kRayDirections)
        for (int k = 1; k <= maxLength; ++k) {
            const Cell c{from.x + d.dx * k, from.y + d.dy * k};
            const std::int32_t code = CellAvailability(view, c.x, c.y, ignorePlayerUnits, false, false);
            if (code == kEnemyTileBlocked) break;
            list.push_back(c);
            // The struck tile is listed before the ray ends: outside planning, from (3,3) with a
            // player unit on (3,4), the ray up gives (3,4) and leaves out (3,5).
            if (code == kEnemyTileAttackable) break;
        }
}

// A spear reaches over an empty tile, another enemy, the Queen or a powerup, but not over an
// obstacle or a player unit; it strikes only the Queen or a player unit.
void AddReach(EnemyMoveList& list, const BoardView& view, Cell from, bool ignorePlayerUnits) {
    for (const Offset& o : kSpearmanReach) {
        const Cell target{from.x + o.dx, from.y + o.dy};
        if (!IsCellOnBoard(target.x, target.y)) continue;
        // Half of a reach offset is the tile between, (2,0) giving (1,0). Its occupant alone
        // matters, not whether it is walkable, and a player unit there blocks the spear even while
        // planning.
        if (const PieceView* between = view.OccupantAt(from.x + o.dx / 2, from.y + o.dy / 2))
            if (between->tag == "Doodad" || between->tag == "PlayerUnit") continue;
        if (CellAvailability(view, target.x, target.y, ignorePlayerUnits, false, true) > kEnemyTileBlocked)
            list.push_back(target);
    }
}

}  // namespace

MovePattern PatternOfClass(std::string_view unitClass) {
    const UnitClass* row = FindUnitClassAnyCase(unitClass);
    return row ? row->enemyMoves : MovePattern::None;
}

std::int32_t TileAvailableForEnemy(const BoardView& view, Vec2 pos, bool ignorePlayerUnits, bool InWater,
                                   bool AtkOnly) {
    // The range is tested on the floats because truncation would turn -0.5 into 0 and put the
    // point on the board.
    if (pos.x >= 7 || pos.x < 0 || pos.y >= 7 || pos.y < 0) return kEnemyTileBlocked;
    const Cell c = TruncateToCell(pos);
    return CellAvailability(view, c.x, c.y, ignorePlayerUnits, InWater, AtkOnly);
}

EnemyMoveList MovesOfPattern(const BoardView& view, Cell from, MovePattern pattern, bool ignorePlayerUnits,
                             bool IncludeRanged) {
    EnemyMoveList list;
    // Whatever its class, a unit in water only wades to free neighbours.
    if (const CellView* own = view.At(from); own && own->exists && own->water) {
        AddSteps(list, view, from, kNeighbours, ignorePlayerUnits, true);
        return list;
    }
    switch (pattern) {
        case MovePattern::None:
            break;
        case MovePattern::StayPut:
            // Listed without a test, since an enemy's own piece stands there and would make
            // CellAvailability report the tile blocked.
            list.push_back(from);
            break;
        case MovePattern::OrthogonalStep:
            AddSteps(list, view, from, kCivilianSteps, ignorePlayerUnits, false);
            break;
        case MovePattern::ShortRays:
            AddRays(list, view, from, 2, ignorePlayerUnits);
            break;
        case MovePattern::LongRays:
            // Six steps span the board's seven cells. The two rays along one axis share six cells,
            // so at most 12 tiles are listed.
            AddRays(list, view, from, 6, ignorePlayerUnits);
            break;
        case MovePattern::Neighbours:
            AddSteps(list, view, from, kNeighbours, ignorePlayerUnits, false);
            break;
        case MovePattern::Spearman:
            AddSteps(list, view, from, kSpearmanSteps, ignorePlayerUnits, false);
            if (IncludeRanged) AddReach(list, view, from, ignorePlayerUnits);
            break;
        case MovePattern::Dragoon:
            AddSteps(list, view, from, kDragoonMoves, ignorePlayerUnits, false);
            break;
        case MovePattern::Leaps:
            AddSteps(list, view, from, kLeaps, ignorePlayerUnits, false);
            break;
    }
    return list;
}

EnemyMoveList GetAvailableEnemyMoves(const BoardView& view, Vec2 BoardPos, std::string_view unitClass,
                                     bool ignorePlayerUnits, bool IncludeRanged) {
    if (BoardPos.x >= 7 || BoardPos.x < 0 || BoardPos.y >= 7 || BoardPos.y < 0) return {};
    return MovesOfPattern(view, TruncateToCell(BoardPos), PatternOfClass(unitClass), ignorePlayerUnits,
                          IncludeRanged);
}

}  // namespace vl
