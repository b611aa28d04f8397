#include "GameComponents.hpp"
#include "events/ReinforceSpawn.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void RegisterEventComponents(ComponentRegistry& registry) {
    registry.Register<ReinforceSpawn>("ReinforceSpawn");
}

}  // namespace vl
