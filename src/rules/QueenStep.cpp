/*
 * Judges only the front cell of the path and never shortens it, so the Queen advances only when
 * the caller passes the rest.
 */
#include "rules/QueenStep.hpp"

#include "rules/BoardView.hpp"

namespace vl {

QueenStep NextQueenStep(const BoardView& view, std::span<const Cell> remainingPath) {
    if (remainingPath.empty()) return {QueenMove::Arrived, {}};
    const Cell next = remainingPath.front();
    const CellView* cell = view.At(next);
    // Only an enemy holds her up as an occupant; with other pieces the tile's walkable flag
    // decides.
    const bool enemyThere = cell && cell->occupant && cell->occupant->tag == "EnemyUnit";
    if (!cell || !cell->exists || !cell->walkable || enemyThere) return {QueenMove::Hold, {}};
    return {QueenMove::Walk, next};
}

}  // namespace vl
