#pragma once
#include <cstdint>
#include <string>

#include "ai/Personality.hpp"
#include "board/TileScript.hpp"
#include "events/TrapEffect.hpp"
#include "platform/data/SceneData.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Ref.hpp"
#include "turns/TurnHooks.hpp"

namespace vl {

class ComponentType;
class GameMaster;
class UnitScript;

// Where a reinforcement comes from, relative to its tile: the marker's place and mirroring,
// and the unit's starting point one cell out. An unknown side puts both on the tile itself.
struct ArrivalSide {
    Vec2 markerOffset;
    bool mirrored = false;  // a known side scales the marker; "N" keeps it as drawn
    Vec3 markerScale{1, 1, 1};
    Vec2 unitOffset;
};
ArrivalSide ArrivalSideOf(const std::string& direction);

// A blinking marker at the edge of a tile, announcing a unit that arrives after a number of
// turn cycles (each ends with the Queen's turn). Same side on the tile: the reinforcement is
// lost. The other side: it attacks.
class ReinforceSpawn : public CycleCountdown {
public:
    const ObjectTemplate* UnitPrefab = nullptr;
    std::int32_t Power = 3;
    std::string unitClass = "knight";
    std::string unitTag = "EnemyUnit";
    Personality personality = Personality::Aggressive;
    std::int32_t NumOfTurns = 2;
    Ref<TileScript> tile;
    std::string Direction = "N";
    Ref<SpriteRenderer> myRenderer;
    float timer = 0;
    float flashTime = 0.5f;
    Ref<UnitScript> unit;
    Ref<GameMaster> GM;

    void Start() override;
    void Update() override;
    void Tick(GameMaster& gameMaster) override;

    // Counting down, arriving, or done for good.
    bool Arriving() const { return static_cast<bool>(unit) && !ended_; }
    bool Ended() const { return ended_; }

    static void Describe(ComponentType& type);

private:
    void Blink();
    void Arrive();
    void End();
    bool ended_ = false;
    bool created_ = false;
};

// Places a reinforcement marker on a tile's edge and hands it to the game master.
class ReinforceTrap : public TrapEffect {
public:
    std::int32_t Power = 1;
    std::string UnitClass = "thug";
    std::string UnitTag = "EnemyUnit";
    Personality personality = Personality::Aggressive;
    Ref<TileScript> AmbushTile;
    std::string Direction = "N";
    std::int32_t NumOfTurns = 2;
    const ObjectTemplate* ReinforcePrefab = nullptr;
    Ref<GameMaster> GM;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override { return true; }
    int LookupOrder() const override { return 4; }
    static void Describe(ComponentType& type);
};

}  // namespace vl
