#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "mapgen/RandLevelGenerator.hpp"
#include "mapgen/LevelInitializer.hpp"

namespace vl {

void RegisterMapgenComponents(ComponentRegistry& registry) {
    registry.Register<RandLevelGenerator>("RandLevelGenerator");
    registry.Register<LevelInitializer>("LevelInitializer");
}

}  // namespace vl
