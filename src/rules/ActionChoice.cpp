/*
 * Sorts a unit's turn on a tile into one kind through a chain of tests in which the first match
 * wins, so their order is part of the rule.
 */
#include "rules/ActionChoice.hpp"

#include "rules/BoardView.hpp"

namespace vl {

namespace {

bool AreFoes(const PieceView& a, const PieceView& b) {
    return (a.tag == "PlayerUnit" && b.tag == "EnemyUnit") || (a.tag == "EnemyUnit" && b.tag == "PlayerUnit");
}

}  // namespace

ActionKind DecideAction(const PieceView& actor, const std::optional<PieceView>& occupant, bool ownTile) {
    if (!occupant) return ActionKind::Move;
    if (ownTile) return ActionKind::Hold;
    // Tested before the powerup, so a Queen on a powerup's tile gives QueenStep, not PickUp.
    if (actor.tag == "Queen") return ActionKind::QueenStep;
    if (occupant->tag == "Powerup") return ActionKind::PickUp;
    if (actor.tag == "EnemyUnit" && occupant->tag == "Queen") return ActionKind::AttackQueen;
    if (AreFoes(actor, *occupant)) return ActionKind::Battle;
    return ActionKind::Nothing;
}

}  // namespace vl
