#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "presentation/ArrowScript.hpp"
#include "presentation/LevelLoader.hpp"

namespace vl {

void RegisterPresentationComponents(ComponentRegistry& registry) {
    registry.Register<ArrowScript>("ArrowScript");
    registry.Register<LevelLoader>("LevelLoader");
}

}  // namespace vl
