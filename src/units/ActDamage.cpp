/*
 * Each step does its whole work in one poll and reports completion even when its unit is gone.
 */
#include "units/ActDamage.hpp"

#include "platform/scene/Scene.hpp"
#include "state/Game.hpp"

namespace vl {

bool ActDamage::IsComplete() {
    if (UnitScript* u = unit.Get()) u->TakeDamage(amt);
    return true;
}

bool ActFlash::IsComplete() {
    // Reduced motion skips the flash but still completes the step.
    if (CurrentOptions().ReducedMotion) return true;
    if (UnitScript* u = unit.Get()) u->FlashWhite();
    return true;
}

bool ActDie::IsComplete() {
    UnitScript* u = unit.Get();
    if (SimpleBoard* b = board.Get(); u && b) b->RemovePieceFromBoard(u->objectRef());
    return true;
}

bool ActDestroy::IsComplete() {
    if (UnitScript* u = unit.Get()) u->scene().Destroy(u->objectRef());
    return true;
}

}  // namespace vl
