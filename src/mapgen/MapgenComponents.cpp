#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterMapgenComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
