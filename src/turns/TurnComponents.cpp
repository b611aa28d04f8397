#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterTurnComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
