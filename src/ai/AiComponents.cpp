#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "ai/QueenAI.hpp"
#include "ai/EnemyAI.hpp"

namespace vl {

void RegisterAiComponents(ComponentRegistry& registry) {
    registry.Register<QueenAI>("QueenAI");
    registry.Register<EnemyAI>("EnemyAI");
}

}  // namespace vl
