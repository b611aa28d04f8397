#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "events/ReinforceSpawn.hpp"

namespace vl {

void RegisterEventComponents(ComponentRegistry& registry) {
    registry.Register<ReinforceSpawn>("ReinforceSpawn");
}

}  // namespace vl
