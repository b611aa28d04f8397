/*
 * Checks how the tag of the acting piece, the tag of whatever stands on the target tile and the
 * own-tile flag together pick an action. A table of rows runs through one loop, which builds bare
 * pieces and compares the answer of DecideAction with the expected kind.
 */
#include <gtest/gtest.h>

#include "rules/ActionChoice.hpp"
#include "rules/BoardView.hpp"

namespace vl {
namespace {

// Fills in the tag alone and leaves the other fields at their defaults, so the expected kinds
// cannot rest on class, strength or statuses.
PieceView Piece(const char* tag) {
    PieceView p;
    p.tag = tag;
    return p;
}

TEST(DecideAction, TheTargetsOccupantAndTheActorsSideChooseTheAction) {
    struct Case {
        const char* actor;
        const char* occupant;  // none: an empty tile
        bool ownTile;
        ActionKind expected;
    };
    // The flag matters: PlayerUnit on PlayerUnit is Hold on its own tile but Nothing on another's.
    const std::vector<Case> cases = {
        {"PlayerUnit", nullptr, false, ActionKind::Move},
        {"Queen", nullptr, false, ActionKind::Move},
        {"PlayerUnit", "PlayerUnit", true, ActionKind::Hold},
        {"Queen", "Queen", true, ActionKind::Hold},
        // The Queen walks on whatever her next tile holds, a powerup included.
        {"Queen", "PlayerUnit", false, ActionKind::QueenStep},
        {"Queen", "Powerup", false, ActionKind::QueenStep},
        {"PlayerUnit", "Powerup", false, ActionKind::PickUp},
        {"EnemyUnit", "Powerup", false, ActionKind::PickUp},
        {"EnemyUnit", "Queen", false, ActionKind::AttackQueen},
        {"PlayerUnit", "EnemyUnit", false, ActionKind::Battle},
        {"EnemyUnit", "PlayerUnit", false, ActionKind::Battle},
        {"PlayerUnit", "Queen", false, ActionKind::Nothing},
        {"PlayerUnit", "PlayerUnit", false, ActionKind::Nothing},
        {"EnemyUnit", "EnemyUnit", false, ActionKind::Nothing},
        {"EnemyUnit", "Doodad", false, ActionKind::Nothing},
        {"NeutralUnit", "EnemyUnit", false, ActionKind::Nothing},
    };
    for (const Case& c : cases) {
        // The explicit optional is needed because a PieceView and nullopt share no common type for
        // the conditional.
        const std::optional<PieceView> occupant =
            c.occupant ? std::optional<PieceView>(Piece(c.occupant)) : std::nullopt;
        EXPECT_EQ(DecideAction(Piece(c.actor), occupant, c.ownTile), c.expected)
            << c.actor << " on " << (c.occupant ? c.occupant : "an empty tile")
            << (c.ownTile ? " (its own)" : "");
    }
}

}  // namespace
}  // namespace vl
