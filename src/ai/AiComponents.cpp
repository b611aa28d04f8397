#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "ai/QueenAI.hpp"

namespace vl {

void RegisterAiComponents(ComponentRegistry& registry) {
    registry.Register<QueenAI>("QueenAI");
}

}  // namespace vl
