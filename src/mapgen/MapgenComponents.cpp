/*
 * Registers the two map-building components under the names by which the registry is to know them.
 */
#include "GameComponents.hpp"
#include "mapgen/LevelInitializer.hpp"
#include "mapgen/RandLevelGenerator.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void RegisterMapgenComponents(ComponentRegistry& registry) {
    registry.Register<RandLevelGenerator>("RandLevelGenerator");
    registry.Register<LevelInitializer>("LevelInitializer");
}

}  // namespace vl
