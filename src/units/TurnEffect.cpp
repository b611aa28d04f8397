/*
 * Marks a unit with a status when an effect is constructed and takes the mark off again in
 * Resolve, with loading as the exception.
 */
#include "units/TurnEffect.hpp"

#include "units/UnitScript.hpp"

namespace vl {

TurnEffect::TurnEffect(UnitScript& owner) : unit(&owner) {}

EffResting::EffResting(UnitScript& owner) : TurnEffect(owner) {
    if (owner.HasStatus("rest")) return;
    owner.SetEffect("Healing", true);
    owner.AddStatus("rest");
}

void EffResting::Resolve() {
    UnitScript* u = unit.Get();
    // The effect outlives the call that made it, so the unit is looked up again and may be gone.
    if (!u) return;
    u->Heal(2);
    u->ChangePose("idle");
    u->SetEffect("Healing", false);
    u->RemoveStatus("rest");
}

EffShield::EffShield(UnitScript& owner) : TurnEffect(owner) {
    if (owner.HasStatus("shield")) return;
    owner.ChangePose("special");
    owner.AddStatus("shield");
}

void EffShield::Resolve() {
    UnitScript* u = unit.Get();
    if (!u) return;
    u->ChangePose("idle");
    u->RemoveStatus("shield");
}

// Works the other way round: construction changes nothing, and "loaded" appears only here.
void EffLoading::Resolve() {
    UnitScript* u = unit.Get();
    if (!u) return;
    u->ChangePose("cheer");
    u->AddStatus("loaded");
}

EffStunned::EffStunned(UnitScript& owner) : TurnEffect(owner) {
    owner.AddStatus("stun");
}

void EffStunned::Resolve() {
    if (UnitScript* u = unit.Get()) u->RemoveStatus("stun");
}

}  // namespace vl
