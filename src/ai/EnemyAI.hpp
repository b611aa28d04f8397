#pragma once
#include "ai/Personality.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;

// An enemy's decisions. (Until the enemy AI is built it never picks a tile.)
class EnemyAI : public Component {
public:
    Personality personality = Personality::None;

    TileScript* SelectTile(SimpleBoard& board);
    static void Describe(ComponentType& type);
};

}  // namespace vl
