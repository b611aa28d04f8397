#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterEventComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
