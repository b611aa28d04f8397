#pragma once
#include "ai/Personality.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;

// How an enemy chooses: its unit captures the board and asks DecideEnemyTile with it.
class EnemyAI : public Component {
public:
    Personality personality = Personality::None;

    static void Describe(ComponentType& type);
};

}  // namespace vl
