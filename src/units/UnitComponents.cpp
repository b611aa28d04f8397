#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterUnitComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
