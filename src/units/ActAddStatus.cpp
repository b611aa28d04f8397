/*
 * Picks the TurnEffect that matches the step's name, builds it for the unit and hands over
 * ownership, all within one poll.
 */
#include "units/ActAddStatus.hpp"

#include "platform/Engine.hpp"
#include "units/TurnEffect.hpp"

namespace vl {

bool ActAddStatus::IsComplete() {
    UnitScript* u = Unit.Get();
    if (!u) return true;
    std::unique_ptr<TurnEffect> effect;
    if (effectName == "rest")
        effect = std::make_unique<EffResting>(*u);
    else if (effectName == "stun")
        effect = std::make_unique<EffStunned>(*u);
    else if (effectName == "shield")
        effect = std::make_unique<EffShield>(*u);
    else if (effectName == "load")
        effect = std::make_unique<EffLoading>(*u);
    // An unmatched name leaves the pointer null; it is logged and the step still completes.
    if (!effect) {
        u->engine().log().Write("No effect called " + effectName + ".");
        return true;
    }
    u->AddTurnEffect(std::move(effect));
    return true;
}

}  // namespace vl
