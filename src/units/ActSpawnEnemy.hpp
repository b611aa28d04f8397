#pragma once
#include <cstdint>
#include <string>

#include "board/TileScript.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "units/MissileScript.hpp"
#include "units/TurnCycle.hpp"
#include "units/UnitScript.hpp"
#include "units/uAct.hpp"

namespace vl {

class Engine;
struct ObjectTemplate;

// Steps that bring new objects into the scene. Both create them when they are built, so the
// object exists (and a missile flies) before the step is first polled.

// An enemy from "Prefabs/Enemies/<name>" walks from a start tile, or drops from one unit
// above, onto its spawn tile and joins the enemy turn list there.
class ActSpawnEnemy : public uAct {
public:
    ActSpawnEnemy(std::string prefabName, TileScript& spawnTile, TileScript* fromTile, std::int32_t power,
                  TurnCycle& gm);
    bool IsComplete() override;

    std::string prefabName;
    const ObjectTemplate* prefabUnit = nullptr;
    Ref<UnitScript> unit;
    Ref<TurnCycle> gm;
    Ref<TileScript> spawnTile;
    Ref<TileScript> fromTile;
    std::int32_t power;  // kept for the spawn's caller; the unit keeps its template's strength
};

// A missile from "Prefabs/Units/Missile"; the step ends when it lands and removes it.
class ActShootMissile : public uAct {
public:
    ActShootMissile(Vec2 startLoc, Vec2 targetLoc, Engine& engine);
    bool IsComplete() override;

    ObjectRef missile;
    Ref<MissileScript> missileScript;
    Vec2 startLoc;
    Vec2 targetLoc;
};

}  // namespace vl
