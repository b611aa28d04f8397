#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

class GameMaster;

// An announced reinforcement that counts down once per cycle of turns.
class ReinforceSpawn : public Component {
public:
    void Tick(GameMaster& gameMaster) {
        (void)gameMaster;
        ++ticks;
    }
    int ticks = 0;
};

}  // namespace vl
