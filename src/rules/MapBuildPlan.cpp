/*
 * Turns a layout grid and an interaction grid into a plan of tile pictures, tile flags and objects
 * to create. PlanLevel first plans each tile from its code and neighbours, then walks the cells
 * again to add spawns and camp flags, and last places the roster through RosterCells. Template and
 * picture indices are drawn during the second walk, so changing its order changes what a given
 * random sequence produces.
 */
#include "rules/MapBuildPlan.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Random.hpp"
#include "platform/core/StableSort.hpp"
#include "rules/UnitClasses.hpp"

namespace vl {

namespace {

using Sheet = TilePicture::Sheet;

bool IsWater(char code) {
    return code == MapCode::Water;
}
// Ground a shore can face: path, plain or an obstacle (never the board edge).
bool IsLand(char code) {
    return code == MapCode::Path || code == MapCode::Plain || code == MapCode::Doodad;
}

// The letters are added in the order N, S, E, W, so the words below must be spelled that way: path
// to the north and west gives "NW". Three or more path neighbours, such as "NSE", match no word
// and get the last, north-south picture.
TilePicture PathPicture(const TileProfile& p) {
    std::string word;
    if (p.N == MapCode::Path) word += 'N';
    if (p.S == MapCode::Path) word += 'S';
    if (p.E == MapCode::Path) word += 'E';
    if (p.W == MapCode::Path) word += 'W';
    if (word == "NW") return {Sheet::Forest, 4};
    if (word == "NE") return {Sheet::Forest, 6};
    if (word == "SW") return {Sheet::Forest, 5};
    if (word == "SE") return {Sheet::Forest, 3};
    if (word == "EW" || word == "E" || word == "W")
        return IsWater(p.N) && IsWater(p.S) ? TilePicture{Sheet::Water, 4} : TilePicture{Sheet::Forest, 2};
    // "NS", "N", "S" and, for a lone cell, nothing.
    return IsWater(p.E) && IsWater(p.W) ? TilePicture{Sheet::Water, 5} : TilePicture{Sheet::Forest, 1};
}

TilePicture WaterPicture(const MapGrid& m, int x, int y) {
    // The shore is drawn on the sides facing the viewer's back and left, unless the land there is
    // a one-cell strip with water beyond it, which the crossing picture already shows.
    const bool back = IsLand(m.At(x, y + 1)) && !(IsWater(m.At(x, y + 2)) && !IsWater(m.At(x - 1, y + 1)) &&
                                                  !IsWater(m.At(x + 1, y + 1)));
    // For water at (3,3) with land at (2,3): if (1,3) is water and neither (2,4) nor (2,2) is, the
    // land is a strip and no left shore is drawn. Water at (2,4) would bring the shore back.
    const bool left = IsLand(m.At(x - 1, y)) && !(IsWater(m.At(x - 2, y)) && !IsWater(m.At(x - 1, y + 1)) &&
                                                  !IsWater(m.At(x - 1, y - 1)));
    if (back && left) return {Sheet::Water, 1};
    if (back) return {Sheet::Water, 3};
    if (left) return {Sheet::Water, 2};
    return {Sheet::Water, 0};
}

TilePicture PlainPicture(const TileProfile& p) {
    const bool ns = IsWater(p.N) && IsWater(p.S), ew = IsWater(p.E) && IsWater(p.W);
    // A crossing needs water on exactly two opposite sides; with a third wet side the tile keeps
    // the plain ground picture.
    if (ns && !IsWater(p.E) && !IsWater(p.W)) return {Sheet::Water, 4};
    if (ew && !IsWater(p.N) && !IsWater(p.S)) return {Sheet::Water, 5};
    return {Sheet::Forest, 0};
}

// A draw from lo to hi, both included, or nothing when the range is empty.
std::optional<int> Draw(Random& random, int lo, int hi) {
    // An empty array gives hi = -1 and no draw is made, so the random sequence does not advance.
    if (hi < lo) return std::nullopt;
    return random.IntInclusive(lo, hi);
}

}  // namespace

TilePlan PlanTile(const MapGrid& layout, int x, int y) {
    TilePlan plan;
    const TileProfile p(x, y, layout);
    switch (layout.At(x, y)) {
        case MapCode::Path:
            // walkable and water stay unset here, so a path tile keeps the scene's flags.
            plan.picture = PathPicture(p);
            break;
        case MapCode::Water:
            plan.walkable = false;
            plan.water = true;
            plan.picture = WaterPicture(layout, x, y);
            break;
        case MapCode::Plain:
            plan.walkable = true;
            plan.water = false;
            plan.picture = PlainPicture(p);
            break;
        default:
            break;  // an obstacle keeps the tile as the scene has it
    }
    return plan;
}

int RosterTemplateIndex(const std::string& unitClass) {
    const int index = AdventureSoldierIndex(unitClass);
    return index < 0 ? 0 : index;
}

std::int32_t EnemyStrength(std::int32_t enemyPowerLevel) {
    // The lower cap decides: level 3 gives 3, level 7 gives 5.
    return std::min(std::min(enemyPowerLevel, 8), 5);
}

std::int32_t BossStrength(std::int32_t enemyPowerLevel) {
    // The one is added after the cap, so level 8 and above give 9.
    return std::min(enemyPowerLevel, 8) + 1;
}

std::vector<std::optional<Cell>> RosterCells(const MapGrid& layout, const MapGrid& interact, Cell queenStart,
                                             std::size_t rosterSize) {
    const Cell front{queenStart.x, queenStart.y + 1};
    // These three are used without consulting the grids; queenStart needs x from 1 to 5 and y from
    // 0 to 5 to keep them on the board.
    const Cell fixed[3] = {front, {front.x - 1, front.y}, {front.x + 1, front.y}};
    std::vector<std::optional<Cell>> cells;
    for (std::size_t i = 0; i < rosterSize && i < 3; ++i)
        cells.push_back(fixed[i]);
    if (rosterSize <= 3) return cells;

    // Soldiers beyond the first three stand on the nearest free ground, off the royal path.
    std::vector<Cell> free;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const Cell c{x, y};
            if (layout.At(c) != MapCode::Plain || interact.At(c) != MapCode::Nothing) continue;
            // The first three soldiers already have these cells, and skipping them keeps two units
            // from sharing one.
            if (std::find(std::begin(fixed), std::end(fixed), c) != std::end(fixed)) continue;
            free.push_back(c);
        }
    auto distance = [&](Cell c) { return std::abs(c.x - front.x) + std::abs(c.y - front.y); };
    StableSort(free, [&](Cell a, Cell b) {
        // Ties go to the lower y, then the lower x, so no two cells rank equal. With front at
        // (3,1), the cells (2,2), (4,2) and (3,3) all lie 2 away and come in that order.
        if (distance(a) != distance(b)) return distance(a) < distance(b);
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // The result keeps one entry for each soldier, so its index still matches the roster: six
    // soldiers and two free cells leave entry 5 empty.
    for (std::size_t i = 3; i < rosterSize; ++i)
        cells.push_back(i - 3 < free.size() ? std::optional<Cell>(free[i - 3]) : std::nullopt);
    return cells;
}

MapBuildPlan PlanLevel(const MapGrid& layout, const MapGrid& interact, Cell queenStart, const BuildInputs& in,
                       Random& random) {
    using Kind = SpawnPlan::Kind;
    MapBuildPlan plan;
    // All tiles are planned before any spawn, because a camp also flags tiles at x + 1 and y + 1,
    // and planning those afterwards would wipe the flag.
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            plan.tiles[x][y] = PlanTile(layout, x, y);
    auto setCamp = [&](int x, int y) {
        if (IsCellOnBoard(x, y)) plan.tiles[x][y].camp = true;
    };
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const Cell c{x, y};
            if (layout.At(c) == MapCode::Doodad) {
                // Short when the cell drawn behind it is walkable ground, so a tall one never hides it.
                const char behind = layout.At(x - 1, y + 1);
                const bool tall = behind != MapCode::Plain && behind != MapCode::Path;
                const int pictures = tall ? in.tallDoodadSprites : in.shortDoodadSprites;
                // Without pictures the obstacle is still created, with index -1.
                plan.spawns.push_back({Kind::Doodad, c, Draw(random, 0, pictures - 1).value_or(-1), tall, 0});
            }
            switch (interact.At(c)) {
                case MapCode::Treasure:
                    plan.spawns.push_back({Kind::Treasure, c, 0, false, 0});
                    break;
                case MapCode::Powerup:
                    // Slot 0 holds the treasure, so the draw starts at 1; with nothing beyond it
                    // no powerup is spawned.
                    if (auto k = Draw(random, 1, in.powerups - 1))
                        plan.spawns.push_back({Kind::Powerup, c, *k, false, 0});
                    break;
                case MapCode::Camp:
                    setCamp(x, y);
                    setCamp(x, y + 1);
                    setCamp(x + 1, y);
                    setCamp(x + 1, y + 1);
                    plan.spawns.push_back({Kind::Camp, c, 0, false, 0});
                    break;
                case MapCode::Challenge:
                    plan.spawns.push_back({Kind::Challenge, c, 0, false, 0});
                    break;
                case MapCode::Enemy:
                    if (auto k = Draw(random, 0, in.enemies - 1))
                        plan.spawns.push_back({Kind::Enemy, c, *k, false, EnemyStrength(in.enemyPowerLevel)});
                    break;
                case MapCode::Boss:
                    // Starts at 1, as index 0 is the one the Blackguard case uses.
                    plan.spawns.push_back(
                        {Kind::Boss, c, random.IntInclusive(1, 4), false, BossStrength(in.enemyPowerLevel)});
                    break;
                case MapCode::Blackguard:
                    plan.spawns.push_back({Kind::Blackguard, c, 0, false, BossStrength(in.enemyPowerLevel)});
                    break;
                default:
                    break;
            }
        }
    const auto cells = RosterCells(layout, interact, queenStart, in.rosterClasses.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i]) {
            // Powers are matched to soldiers by index, and a soldier without an entry gets 1.
            const std::int32_t power = i < in.rosterPowers.size() ? in.rosterPowers[i] : 1;
            plan.spawns.push_back(
                {Kind::Vorlan, *cells[i], RosterTemplateIndex(in.rosterClasses[i]), false, power});
        }
    return plan;
}

}  // namespace vl
