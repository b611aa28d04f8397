/*
 * Registers the GameMaster and ArrowScript component types, each under its own class name.
 */
#include "GameComponents.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "turns/ArrowScript.hpp"
#include "turns/GameMaster.hpp"

namespace vl {

void RegisterTurnComponents(ComponentRegistry& registry) {
    registry.Register<GameMaster>("GameMaster");
    registry.Register<ArrowScript>("ArrowScript");
}

}  // namespace vl
