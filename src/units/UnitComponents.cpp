/*
 * Enters the unit components in the registry, each under a string equal to its class name;
 * renaming a class does not change the string, so the two can drift apart.
 */
#include "GameComponents.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "units/GameAction.hpp"
#include "units/MissileScript.hpp"
#include "units/PowerupScript.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

void RegisterUnitComponents(ComponentRegistry& registry) {
    registry.Register<UnitScript>("UnitScript");
    registry.Register<UnitAction>("UnitAction");
    registry.Register<GameAction>("GameAction");
    registry.Register<PowerupScript>("PowerupScript");
    registry.Register<MissileScript>("MissileScript");
}

}  // namespace vl
