#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

class GameMaster;

// What the turn controller calls on before a map's first turn and that the rooms above fulfil: the
// adventure's generator lays out the map, a story map's initializer places the saved roster.
class MapSetUp : public Component {
public:
    virtual void SetUpMap() = 0;
};

// Something that counts turn cycles and is told as each ends (after the Queen's turn), such as a
// reinforcement on its way.
class CycleCountdown : public Component {
public:
    virtual void Tick(GameMaster& gameMaster) = 0;
};

}  // namespace vl
