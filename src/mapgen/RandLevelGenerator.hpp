#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/BoardPoint.hpp"
#include "rules/MapBuildPlan.hpp"
#include "rules/MapGrid.hpp"
#include "turns/TurnHooks.hpp"

namespace vl {

class ComponentType;
class GameMaster;
class QueenAI;
class TileScript;
struct ObjectTemplate;

// Generates and builds an adventure map. The start step picks the landscape and seeds the
// engine's random generator with the run's seed plus its map number; the turn controller then
// calls GenerateLevel (the grids, decided by MapGenerator without touching the scene) and
// ImplementLevel (tiles and objects, planned by PlanLevel and then created).
class RandLevelGenerator : public MapSetUp {
public:
    Ref<GameMaster> GM;
    Ref<QueenAI> queenAI;
    std::int32_t DoodadDensity = 1;
    MapGrid LayoutLayer;
    MapGrid InteractLayer;
    Vec2 QStartPos;
    std::int32_t enemyPowerLevel = 3;
    Vec2 BlackGuardPos;
    ObjectRef ViriObject;
    const ObjectTemplate* DoodadPrefab = nullptr;
    std::vector<const ObjectTemplate*> Powerups;          // [0] the treasure, then the powerups
    std::vector<const ObjectTemplate*> Enemies;           // regular enemies
    std::vector<const ObjectTemplate*> EnemyBosses;       // [0] the blackguard, [1..4] the bosses
    std::vector<const ObjectTemplate*> PlayerUnits;       // knight, ranger, dragoon, duelist, inquisitor
    std::vector<const ObjectTemplate*> OtherPrefabs;      // [0] the camp
    std::vector<const ObjectTemplate*> ChallengePrefabs;  // [0] the challenge
    std::vector<const Sprite*> ShortDoodadSprites;
    std::vector<const Sprite*> TallDoodadSprites;
    std::vector<const Sprite*> TileForestSprites;
    std::vector<const Sprite*> TileWaterSprites;

    // The sheets the tile pictures come from, by the same indices: forest ground on forest maps,
    // plains ground on plains maps (a town names its own for both).
    std::string ForestTilesPath = "Tiles/ForestTiles";
    std::string PlainsTilesPath = "Tiles/PlainsTiles";
    std::string WaterTilesPath = "Tiles/WaterTiles";
    // The landscape's music track ("Forest" or "Plains"), unless the scene names its own (the town).
    std::string MusicTrack;
    std::string SceneMusicTrack;
    // The royal path of the last generation, from the cell in front of the Queen to the exit.
    std::vector<Cell> RoyalPath;
    Cell ExitPos{-1, -1};

    // Before the turn controller, which generates the map, and after the board.
    int StartOrder() const override { return -50; }
    void Start() override;

    void GenerateLevel();
    void ImplementLevel();
    void SetUpMap() override { RandomizeLevel(); }
    void RandomizeLevel();
    // The layout code at (x, y), truncated to whole numbers; empty off the board.
    std::string AtTile(float x, float y) const;
    static void CopyLayout(const MapGrid& from, MapGrid& to) { to = from; }

    void SetUpTile(TileScript& tile, const TilePlan& plan);
    void CreateDoodad(const SpawnPlan& spawn);
    void SetUpInteractable(const SpawnPlan& spawn);

    static void Describe(ComponentType& type);

private:
    TileScript* TileAt(Cell c) const;
    // A copy of a template on a cell's tile (plus an offset), or none when the template is missing.
    ObjectRef CreateOn(const ObjectTemplate* objectTemplate, Cell cell, ObjectRef parent, Vec2 offset = {});
    void TakeTileSortingOrder(ObjectRef piece, Cell cell) const;
    void SetExitTrigger(TileScript& exit);
};

}  // namespace vl
