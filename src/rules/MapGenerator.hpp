#pragma once
#include <cstdint>
#include <vector>

#include "rules/BoardPoint.hpp"
#include "rules/MapGrid.hpp"

namespace vl {

class Random;

// What the generator reads from the run and the scene.
struct MapGenInputs {
    std::int32_t mapNum = 1;
    std::int32_t rosterSize = 0;
    std::int32_t doodadDensity = 1;  // 4 on forest maps, 1 on plains maps
    std::int32_t bossTemplates = 5;  // the blackguard and the four bosses
};

// Builds an adventure map's two code grids from a seeded random generator: water, the Queen's
// royal path with her start, exit and the blackguard's post, then obstacles, points of
// interest, enemies and challenges. It touches no scene: one seed, one map number and one
// roster size give one map, on every platform (the engine's generator is fixed, see Random.hpp).
//
// Every draw is uniform over an inclusive range and they come in this order: water (kind,
// corner, lake gap), the Queen's column, one draw per step of the path while it grows
// (restarting after "Got Stuck." from the cell in front of her), the obstacle count and
// picks, the camp roll and pick, the treasure, the powerup count and picks, each boss's
// kind and cell, each enemy's cell, the challenge roll and picks.
class MapGenerator {
public:
    MapGenerator(Random& random, MapGenInputs inputs);

    MapGrid LayoutLayer;
    MapGrid InteractLayer;
    Cell QStartPos;
    Cell BlackGuardPos;
    // The Queen's royal path in walking order: the cell in front of her start to the exit.
    std::vector<Cell> RoyalPath;
    Cell Exit{-1, -1};
    std::int32_t DoodadDensity;
    // How often the path got stuck and started again.
    int restarts = 0;

    void GenerateLevel();

    void AddWater();
    void CreateLake();
    void CreatePond();
    void CreatePath();
    // The next cell of a growing path, or (−1, −1) when no neighbour may take it.
    Cell PickNextPathTile(int curX, int curY, int ply, char pathChar);
    void AddDoodads();
    void AddPOI();
    void AddEnemies();
    void AddChallenges();

    static void CopyLayout(const MapGrid& from, MapGrid& to) { to = from; }

    // The numbers the content steps derive from the run.
    static std::int32_t EnemyCount(std::int32_t rosterSize, std::int32_t mapNum, std::size_t pathTiles);
    static std::int32_t BossCount(std::int32_t mapNum, std::int32_t enemyCount);
    // The chance of 1, 2 or 3 challenges is drawn against this; none below 0.
    static std::int32_t ChallengeThreshold(std::int32_t doodadDensity) { return 40 - 5 * doodadDensity; }

private:
    // A weighted list of cells: a cell may stand several times.
    using Candidates = std::vector<Cell>;
    static void Add(Candidates& list, Cell c, int weight) { list.insert(list.end(), weight, c); }
    static void RemoveAll(Candidates& list, Cell c);
    // Draws one entry's index; the list must not be empty.
    std::size_t PickIndex(const Candidates& list);
    // A draw from lo to hi, both included; lo without a draw when the range is empty.
    std::int32_t Draw(std::int32_t lo, std::int32_t hi);

    Random& random_;
    MapGenInputs inputs_;
};

}  // namespace vl
