#pragma once
#include <cstdint>
#include <string>

#include "board/TileScript.hpp"
#include "events/TrapEffect.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class GameMaster;

// A trigger tile. When a unit with the right tag steps onto the watched tile, the trigger holds
// the game master and runs the effects on its child objects one after another, first child
// first; then it lets go and destroys itself. It fires once.
class TrapScript : public Component {
public:
    Ref<GameMaster> GM;
    Ref<TileScript> Tile;
    std::string TagToActivate = "Queen";
    std::int32_t TrigIfMenLessThan = 100;
    std::int32_t TrigIfMenMoreThan = 0;
    // Above 0: the trigger watches the tutorial's directed turns instead of its tile, and fires
    // as soon as that turn (1 for the first) has been taken, once its action has played out.
    std::int32_t AfterDirectedTurn = 0;
    ObjectRef currentOccupant;
    bool Activated = false;
    Ref<TrapEffect> childScript;

    void Start() override;
    void Update() override;

    static void Describe(ComponentType& type);

private:
    void Watch();
    bool DirectedTurnTaken() const;
    void Run();
    bool NoMoreChildren() const;
    void GetChildScript();
    ObjectRef FirstChild() const;
    bool RosterTooLarge() const;
};

// Floods its tile under the unit that steps onto it: the tile turns to water and the unit
// stands drowning in it, unharmed.
class WaterTrap : public Component {
public:
    Ref<GameMaster> GM;
    Ref<TileScript> Tile;
    std::string TagToActivate = "PlayerUnit";
    const Sprite* WaterSprite = nullptr;
    ObjectRef currentOccupant;
    bool Activated = false;

    void Update() override;
    static void Describe(ComponentType& type);

private:
    void Flood();
};

// The occupant seen on a tile when it differs from the last one seen; none when unchanged.
// Shared by both kinds of trigger: they react to a change of occupant, not to presence.
ObjectRef NewOccupant(const TileScript* tile, ObjectRef& lastSeen);

void HoldGame(GameMaster* gm, ObjectRef holder);
void ReleaseGame(GameMaster* gm, ObjectRef holder);

}  // namespace vl
