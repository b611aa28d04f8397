#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterPresentationComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
