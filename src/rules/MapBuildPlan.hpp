#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardPoint.hpp"
#include "rules/MapGrid.hpp"

namespace vl {

class Random;

// A tile picture by sheet and index: "Tiles/ForestTiles" for ground and paths, "Tiles/WaterTiles"
// for water, shores and crossings.
struct TilePicture {
    enum class Sheet { Forest, Water };
    Sheet sheet = Sheet::Forest;
    int index = 0;
    bool operator==(const TilePicture&) const = default;
};

// What one tile becomes; unset parts keep what the scene gave the tile.
struct TilePlan {
    std::optional<TilePicture> picture;
    std::optional<bool> walkable;
    std::optional<bool> water;
    bool camp = false;
};

// One object the map creates, in creation order.
struct SpawnPlan {
    enum class Kind { Doodad, Treasure, Powerup, Camp, Challenge, Enemy, Boss, Blackguard, Vorlan };
    Kind kind = Kind::Doodad;
    Cell cell;
    int index = 0;         // template index in its array; for obstacles the picture's index
    bool tall = false;     // obstacles
    std::int32_t str = 0;  // units
};

// The sizes of the scene's arrays, which bound the draws of picture and template indices.
struct BuildInputs {
    int shortDoodadSprites = 0;
    int tallDoodadSprites = 0;
    int powerups = 0;  // the treasure first, then the powerups
    int enemies = 0;
    std::int32_t enemyPowerLevel = 3;
    std::vector<std::string> rosterClasses;  // in roster order
    std::vector<std::int32_t> rosterPowers;
};

struct MapBuildPlan {
    std::array<std::array<TilePlan, kBoardSize>, kBoardSize> tiles;  // [x][y]
    std::vector<SpawnPlan> spawns;
};

// The tile picture and flags of a cell by its layout code and its neighbours.
TilePlan PlanTile(const MapGrid& layout, int x, int y);
// Where the roster stands: entry 0 in front of the Queen's start, 1 to its left, 2 to its right;
// later entries on the free plain cells nearest to her (none when the map has no room left).
std::vector<std::optional<Cell>> RosterCells(const MapGrid& layout, const MapGrid& interact, Cell queenStart,
                                             std::size_t rosterSize);
// The template of a roster class: knight, ranger, dragoon, duelist, inquisitor; any other the knight's.
int RosterTemplateIndex(const std::string& unitClass);
// Strengths by map: regular enemies min(level, 5), bosses and the blackguard level + 1, level ≤ 8.
std::int32_t EnemyStrength(std::int32_t enemyPowerLevel);
std::int32_t BossStrength(std::int32_t enemyPowerLevel);

// Turns the finished grids into tiles and objects. Cells go x outer, y inner, the layout before
// the interaction code, which fixes the order of the picture and template draws; the roster last.
MapBuildPlan PlanLevel(const MapGrid& layout, const MapGrid& interact, Cell queenStart, const BuildInputs& in,
                       Random& random);

}  // namespace vl
