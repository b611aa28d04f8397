#include "ai/EnemyAI.hpp"

#include "platform/data/ComponentRegistry.hpp"

namespace vl {

TileScript* EnemyAI::SelectTile(SimpleBoard&) {
    return nullptr;
}

void EnemyAI::Describe(ComponentType& type) {
    type.Field("personality", &EnemyAI::personality);
}

}  // namespace vl
