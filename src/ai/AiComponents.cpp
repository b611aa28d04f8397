/*
 * Ties the names "QueenAI" and "EnemyAI" to their component classes in the given registry.
 */
#include "GameComponents.hpp"
#include "ai/EnemyAI.hpp"
#include "ai/QueenAI.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void RegisterAiComponents(ComponentRegistry& registry) {
    registry.Register<QueenAI>("QueenAI");
    registry.Register<EnemyAI>("EnemyAI");
}

}  // namespace vl
