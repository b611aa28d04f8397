#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Ref.hpp"
#include "units/ActionRunner.hpp"

namespace vl {

class ComponentType;
class TileScript;
class TurnCycle;
class UnitScript;

// Plays actions that belong to the map rather than to a unit: an ambush dropped onto the board.
class GameAction : public ActionRunner {
public:
    Ref<TurnCycle> gameMaster;
    Ref<UnitScript> Activator;
    Ref<TileScript> targetTile;

    // "Ambush1" drops `trapPower` thugs onto distinct random free tiles, fewer when the board
    // has fewer free tiles. Any other type does nothing and completes at once.
    void Begin(UnitScript* activator, TileScript* target, const std::string& trapType,
               std::int32_t trapPower);

    static void Describe(ComponentType& type);
};

}  // namespace vl
