#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterAiComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
