/*
 * Ties the scene data field "personality" to the component's member.
 */
#include "ai/EnemyAI.hpp"

#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void EnemyAI::Describe(ComponentType& type) {
    type.Field("personality", &EnemyAI::personality);
}

}  // namespace vl
