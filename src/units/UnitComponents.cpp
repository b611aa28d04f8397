#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "units/UnitScript.hpp"
#include "units/UnitAction.hpp"
#include "units/GameAction.hpp"

namespace vl {

void RegisterUnitComponents(ComponentRegistry& registry) {
    registry.Register<UnitScript>("UnitScript");
    registry.Register<UnitAction>("UnitAction");
    registry.Register<GameAction>("GameAction");
}

}  // namespace vl
