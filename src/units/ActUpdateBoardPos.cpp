/*
 * Keeps the board's records in step with units that moved and powerups that were used.
 */
#include "units/ActUpdateBoardPos.hpp"

#include "platform/scene/Scene.hpp"

namespace vl {

bool ActUpdateBoardPos::IsComplete() {
    UnitScript* u = unit.Get();
    SimpleBoard* b = board.Get();
    if (!u || !b) return true;
    b->RemovePieceFromBoard(u->objectRef());
    b->PlacePieceOnBoard(u->objectRef());
    return true;
}

bool ActUsePowerup::IsComplete() {
    PowerupScript* p = powerup.Get();
    UnitScript* u = unit.Get();
    if (!p) return true;
    // A powerup whose unit is gone is still removed, without effect.
    if (u) {
        p->Powerup(*u);
        u->ChangePose("cheer");
    }
    // The board lets go first, so no tile records a destroyed object.
    if (SimpleBoard* b = board.Get()) b->RemovePieceFromBoard(p->objectRef());
    p->scene().Destroy(p->objectRef());
    return true;
}

}  // namespace vl
