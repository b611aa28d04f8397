#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"

namespace vl {

void RegisterBoardComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace vl
