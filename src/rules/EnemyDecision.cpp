/*
 * Picks the tile an enemy goes for by trying goals in order: a Queen among its moves, then a
 * player unit, then a step of the A* walk toward the Queen. Personality decides which goals apply:
 * assassins skip player units and guards never walk.
 */
#include "rules/EnemyDecision.hpp"

#include "rules/AStar.hpp"
#include "rules/BoardView.hpp"
#include "rules/EnemyMoves.hpp"

namespace vl {

namespace {

bool OccupantIs(const BoardView& view, Cell c, const char* tag) {
    const PieceView* p = view.OccupantAt(c.x, c.y);
    return p && p->tag == tag;
}

std::optional<Cell> FirstQueen(const BoardView& view, const EnemyMoveList& moves) {
    for (Cell c : moves)
        if (OccupantIs(view, c, "Queen")) return c;
    return std::nullopt;
}

// The last player unit in pattern order.
std::optional<Cell> LastPlayerUnit(const BoardView& view, const EnemyMoveList& moves) {
    // The test compares i before lowering it, so the unsigned index runs from size - 1 to 0 and an
    // empty list is skipped.
    for (std::size_t i = moves.size(); i-- > 0;)
        if (OccupantIs(view, moves[i], "PlayerUnit")) return moves[i];
    return std::nullopt;
}

}  // namespace

std::optional<Cell> DecideEnemyTile(const BoardView& view, Cell unit, std::string_view unitClass,
                                    Personality personality) {
    if (personality != Personality::Aggressive && personality != Personality::Guard &&
        personality != Personality::Assassin)
        return std::nullopt;
    const MovePattern pattern = PatternOfClass(unitClass);
    const EnemyMoveList moves = MovesOfPattern(view, unit, pattern, false, true);
    if (std::optional<Cell> queen = FirstQueen(view, moves)) return queen;
    if (personality != Personality::Assassin)
        if (std::optional<Cell> victim = LastPlayerUnit(view, moves)) return victim;
    if (personality == Personality::Guard) return std::nullopt;
    // Gives the unit's own cell when the Queen is out of reach, not an empty result.
    return AStarChoice(view, unit, pattern);
}

}  // namespace vl
