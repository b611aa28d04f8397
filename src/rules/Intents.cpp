/*
 * Plays the coming enemy phase on a private copy of the board to foretell it. PlanIntents takes
 * the enemies in order: statuses are resolved, DecideEnemyTile picks a tile, and PlayOutOnView
 * writes the move or fight back so that the next enemy decides on the changed board. The Queen's
 * step is judged last, on the board they leave behind. An enemy reaching her ends the plan early,
 * without any Queen steps.
 */
#include "rules/Intents.hpp"

#include <algorithm>

#include "rules/BattleOutcome.hpp"
#include "rules/BoardView.hpp"
#include "rules/EnemyDecision.hpp"
#include "rules/QueenStep.hpp"

namespace vl {

namespace {

void DropStatus(PieceView& piece, const char* status) {
    std::erase(piece.Statuses, std::string(status));
}

// What a unit's turn start resolves before it chooses: a rest heals, a stun or a shield lifts.
// True when the stun costs it the turn.
bool ResolveTurnStart(PieceView& piece) {
    // Read before the statuses are dropped, as the answer would be lost below. A stunned unit
    // still heals from a rest and loses its shield.
    const bool stunned = piece.HasStatus("stun");
    if (piece.HasStatus("rest")) piece.Str = std::min(piece.Str + 2, piece.MaxStr);
    DropStatus(piece, "rest");
    DropStatus(piece, "stun");
    DropStatus(piece, "shield");
    return stunned;
}

std::optional<PieceView> Take(BoardView& view, Cell c) {
    std::optional<PieceView> piece = std::move(view.cells[c.x][c.y].occupant);
    // Moving out of an optional leaves it holding a moved-from piece, so it must be emptied for
    // the cell to count as vacant.
    view.cells[c.x][c.y].occupant.reset();
    return piece;
}

void Put(BoardView& view, Cell c, PieceView piece) {
    view.cells[c.x][c.y].occupant = std::move(piece);
}

IntentKind Fight(BoardView& view, Cell from, Vec2 point, Cell target) {
    const PieceView& attacker = *view.OccupantAt(from.x, from.y);
    // Decided before any piece is lifted: attacker refers into the view and may not be used once
    // Take has emptied its cell.
    const std::optional<BattleOutcome> outcome = DecideBattle(view, attacker, point, from, target);
    if (!outcome) return IntentKind::Hold;
    PieceView a = *Take(view, from);
    PieceView d = *Take(view, target);
    a.Str = outcome->attackerStrAfter;
    d.Str = outcome->defenderStrAfter;
    if (outcome->attackerUnloads) DropStatus(a, "loaded");
    if (outcome->defenderTurnsAggressive) d.personality = Personality::Aggressive;
    if (outcome->attackerTurnsAggressive) a.personality = Personality::Aggressive;
    // A fallen defender is not put back. If it survives, the two end cells must differ, or the
    // second Put would overwrite the first.
    if (!outcome->defenderFalls) Put(view, outcome->defenderEndCell.value_or(target), std::move(d));
    Put(view, outcome->attackerEndCell.value_or(target), std::move(a));
    return IntentKind::Attack;
}

}  // namespace

IntentKind PlayOutOnView(BoardView& view, ObjectId unit, Vec2 point, Cell target) {
    const std::optional<Cell> from = view.CellOf(unit);
    const CellView* to = view.At(target);
    if (!from || !to) return IntentKind::Idle;
    if (*from == target) return IntentKind::Hold;
    const PieceView* occupant = view.OccupantAt(target.x, target.y);
    if (!occupant) {
        Put(view, target, *Take(view, *from));
        return IntentKind::Move;
    }
    if (occupant->tag == "Queen") return IntentKind::AttackQueen;
    if (occupant->tag == "PlayerUnit") return Fight(view, *from, point, target);
    return IntentKind::Hold;
}

IntentPlan PlanIntents(BoardView view, std::span<const ActingEnemy> enemies,
                       std::span<const Cell> queenPath) {
    IntentPlan plan;
    for (const ActingEnemy& enemy : enemies) {
        const std::optional<Cell> at = view.CellOf(enemy.unit);
        if (!at) continue;
        EnemyIntent intent{enemy.unit, *at, std::nullopt, IntentKind::Idle};
        PieceView& piece = *view.cells[at->x][at->y].occupant;
        if (ResolveTurnStart(piece)) {
            intent.kind = IntentKind::Stunned;
        } else if (std::optional<Cell> tile = DecideEnemyTile(view, TruncateToCell(enemy.point),
                                                              piece.unitClass, piece.personality)) {
            intent.tile = tile;
            // This may move the piece out of its cell, so the piece reference must not be read
            // after it.
            intent.kind = PlayOutOnView(view, enemy.unit, enemy.point, *tile);
        }
        plan.enemies.push_back(intent);
        // The lost map pauses the turns at once: nobody after this enemy acts.
        if (intent.kind == IntentKind::AttackQueen) {
            plan.mapLost = true;
            return plan;
        }
    }
    const QueenStep next = NextQueenStep(view, queenPath);
    plan.queenHolds = next.move == QueenMove::Hold;
    // A hold costs one turn: three path cells get turns 2, 3 and 4 instead of 1, 2 and 3.
    const int firstTurn = plan.queenHolds ? 2 : 1;
    for (std::size_t i = 0; i < queenPath.size(); ++i)
        plan.queen.push_back({queenPath[i], firstTurn + static_cast<int>(i)});
    return plan;
}

}  // namespace vl
