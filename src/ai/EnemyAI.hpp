#pragma once
#include "ai/Personality.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;

// An enemy's decisions: it captures the board and asks DecideEnemyTile.
class EnemyAI : public Component {
public:
    Personality personality = Personality::None;

    // The tile the unit's turn acts on, or none.
    TileScript* SelectTile(SimpleBoard& board);
    static void Describe(ComponentType& type);
};

}  // namespace vl
