#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

class SimpleBoard;
class UnitScript;

// What an action's steps ask of the turn controller that runs the map: the board in play, a new
// enemy joining the turns, and the cycle stopping once the map is lost. The turn controller
// fulfils it, so the units know nothing of the phases.
class TurnCycle : public Component {
public:
    virtual SimpleBoard* PlayBoard() const = 0;
    virtual void AddEnemyUnitToTurnList(UnitScript& unit) = 0;
    virtual void StopTurns() = 0;
};

}  // namespace vl
