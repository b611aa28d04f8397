// How the finished grids become tiles and objects: pictures by neighbourhood, obstacle heights,
// strengths by map, and where the roster stands.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/Random.hpp"
#include "rules/MapBuildPlan.hpp"

namespace vl {
namespace {

// A grid from rows written top (y = 6) to bottom (y = 0), x from left to right; ' ' is plain.
MapGrid Grid(const std::vector<std::string>& rowsTopDown) {
    // Row r lands at y = rows − 1 − r: of seven rows the first is y = 6, of three it is y = 2.
    // Cells that no row covers keep what a new MapGrid holds.
    MapGrid g;
    for (std::size_t r = 0; r < rowsTopDown.size(); ++r)
        for (std::size_t x = 0; x < rowsTopDown[r].size(); ++x) {
            const char c = rowsTopDown[r][x];
            g.Set(static_cast<int>(x), static_cast<int>(rowsTopDown.size() - 1 - r), c == ' ' ? 'x' : c);
        }
    return g;
}

TEST(MapBuildPlanTest, TilePicturesFollowPathBendsShoresAndCrossings) {
    using S = TilePicture::Sheet;
    // Apart from the last case, which has a fourth row on top, the tile under test is the middle
    // character of the middle row. In the first case that is the path cell of "..x", with path
    // above it and to its left, hence a bend N and W.
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // a 3 × 3 neighbourhood around (1, 1), plus rows above it
        TilePicture picture;
    } cases[] = {
        {"path bend N and W", {" . ", "..x", "xxx"}, {S::Forest, 4}},
        {"path bend N and E", {" . ", "x..", "xxx"}, {S::Forest, 6}},
        {"path bend S and W", {"xxx", "..x", " . "}, {S::Forest, 5}},
        {"path bend S and E", {"xxx", "x..", " . "}, {S::Forest, 3}},
        {"path N-S", {" . ", "x.x", " . "}, {S::Forest, 1}},
        {"path end open to S", {"xxx", "x.x", " . "}, {S::Forest, 1}},
        {"path E-W", {"xxx", "...", "xxx"}, {S::Forest, 2}},
        {"path bridge N-S over water", {" . ", "w.w", " . "}, {S::Water, 5}},
        {"path bridge E-W over water", {" w ", "...", " w "}, {S::Water, 4}},
        {"plain strip between water N and S", {" w ", "x x", " w "}, {S::Water, 4}},
        {"plain strip between water E and W", {" x ", "w w", " x "}, {S::Water, 5}},
        {"plain with water on three sides", {" w ", "w w", " x "}, {S::Forest, 0}},
        {"water with ground N and W", {"xxx", "xww", "xww"}, {S::Water, 1}},
        {"water with water all round", {"www", "www", "www"}, {S::Water, 0}},
        {"water with ground N only", {"xxx", "www", "www"}, {S::Water, 3}},
        {"water with an obstacle W only", {"www", "dww", "www"}, {S::Water, 2}},
        // A one-cell strip of land with water beyond draws no shore on that side.
        {"water below a strip with water beyond", {" w ", " x ", "www", "www"}, {S::Water, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows sit at the bottom left: the cell under test, (1, 1), is the middle of the lowest three.
        const MapGrid grid = Grid(c.rows);
        const TilePlan plan = PlanTile(grid, 1, 1);
        // The picture is dereferenced below, so a plan without one has to end the test here. A
        // wrong picture lets the remaining cases run.
        ASSERT_TRUE(plan.picture);
        EXPECT_EQ(*plan.picture, c.picture)
            << "got sheet " << int(plan.picture->sheet) << " index " << plan.picture->index;
    }
}

TEST(MapBuildPlanTest, TerrainFlagsAndTheBoardEdgeHaveNoShore) {
    MapGrid grid;
    grid.Fill('w');
    const TilePlan corner = PlanTile(grid, 0, 6);  // N and W lie off the board
    // Index 0 is the water picture without a shore, as in the case with water all round. S and E
    // are water here, so a shore could come only from counting the missing N and W neighbours as
    // ground.
    EXPECT_EQ(corner.picture->index, 0);
    EXPECT_EQ(corner.walkable, false);
    EXPECT_EQ(corner.water, true);
    grid.Set(3, 3, 'd');
    // The obstacle has water on all four sides, and still none of that may show in its own plan.
    const TilePlan obstacle = PlanTile(grid, 3, 3);
    EXPECT_FALSE(obstacle.picture || obstacle.walkable || obstacle.water)
        << "an obstacle leaves its tile alone";
    // The same cell as plain ground, still ringed by water: the neighbours may change its picture
    // but not these two flags.
    grid.Set(3, 3, 'x');
    EXPECT_EQ(PlanTile(grid, 3, 3).walkable, true);
    EXPECT_EQ(PlanTile(grid, 3, 3).water, false);
}

TEST(MapBuildPlanTest, ObstaclesAreTallUnlessTheCellBehindIsWalkable) {
    // Behind (x, y) on screen is (x − 1, y + 1).
    MapGrid layout = Grid({"  w    ", "   d   ", "dd     ", " d d   ", "  .    ", "   d   ", "       "});
    // With 'x' in every interaction cell no object is asked for, so each spawn in the plan can be
    // required to be an obstacle.
    MapGrid interact;
    interact.Fill('x');
    BuildInputs in;
    // The counts differ so that the index check depends on the height: a short obstacle may have
    // index 0 or 1, a tall one 0 to 2.
    in.shortDoodadSprites = 2;
    in.tallDoodadSprites = 3;
    Random random(5);
    const MapBuildPlan plan = PlanLevel(layout, interact, {3, 0}, in, random);
    // Lookups below use at(), which throws for a cell that got no obstacle. A missing spawn
    // therefore fails the test, where operator[] would insert false and read as short.
    std::map<std::pair<int, int>, bool> tall;
    for (const SpawnPlan& s : plan.spawns) {
        ASSERT_EQ(s.kind, SpawnPlan::Kind::Doodad);
        tall[{s.cell.x, s.cell.y}] = s.tall;
        EXPECT_GE(s.index, 0);
        EXPECT_LT(s.index, s.tall ? 3 : 2);
    }
    EXPECT_TRUE(tall.at({0, 4})) << "x = 0: behind it lies off the board";
    EXPECT_TRUE(tall.at({1, 3})) << "an obstacle behind";
    EXPECT_FALSE(tall.at({1, 4})) << "plain ground behind";
    EXPECT_TRUE(tall.at({3, 5})) << "water behind";
    EXPECT_FALSE(tall.at({3, 1})) << "path behind";
    // Behind (3, 3) lies (2, 4), which is plain ground, so this obstacle is short as well.
    EXPECT_FALSE(tall.at({3, 3}));
}

TEST(MapBuildPlanTest, EnemyStrengthGrowsWithTheMap) {
    struct Case {
        int map, enemy, boss;
    } cases[] = {{1, 3, 4}, {4, 3, 4}, {6, 4, 5}, {16, 5, 7}, {26, 5, 9}, {60, 5, 9}};
    for (const Case& c : cases) {
        // Integer division raises the level by one every five maps: map 4 gives 0 + 3 = 3, map 6
        // gives 1 + 3 = 4, map 60 gives 11 + 3 = 14. The expected strengths fit min(level, 5) for
        // enemies and min(level + 1, 9) for bosses, so map 60 lies beyond both caps.
        const std::int32_t level = (c.map - 1) / 5 + 3;
        EXPECT_EQ(EnemyStrength(level), c.enemy) << "map " << c.map;
        EXPECT_EQ(BossStrength(level), c.boss) << "map " << c.map;
    }
}

TEST(MapBuildPlanTest, InteractionCodesBecomeObjectsAndCampTiles) {
    MapGrid layout;
    MapGrid interact = Grid({"       ", "  g    ", " e  b  ", "    w  ", "c   p  ", "   t   ", "       "});
    BuildInputs in;
    // The treasure takes one of the four templates, index 0, which leaves 1 to 3 for a powerup
    // cell.
    in.powerups = 4;
    in.enemies = 2;
    // Level 4 is what map 6 gives in the strength test: 4 for an ordinary enemy, 5 for a boss, and
    // the blackguard is held to the boss's 5.
    in.enemyPowerLevel = 4;
    in.rosterClasses = {"knight", "ranger"};
    in.rosterPowers = {4, 3};
    Random random(9);
    const MapBuildPlan plan = PlanLevel(layout, interact, {3, 0}, in, random);
    using K = SpawnPlan::Kind;
    // A kind that was not spawned reads as 0 from this map, so its count check reports 0 instead
    // of throwing.
    std::map<K, int> kinds;
    for (const SpawnPlan& s : plan.spawns) {
        ++kinds[s.kind];
        if (s.kind == K::Powerup) {
            EXPECT_TRUE(s.index >= 1 && s.index <= 3);
        }
        if (s.kind == K::Enemy) {
            EXPECT_EQ(s.str, 4);
        }
        if (s.kind == K::Boss) {
            EXPECT_TRUE(s.index >= 1 && s.index <= 4);
            EXPECT_EQ(s.str, 5);
        }
        if (s.kind == K::Blackguard) {
            EXPECT_EQ(s.str, 5);
        }
    }
    EXPECT_EQ(kinds[K::Treasure], 1);
    EXPECT_EQ(kinds[K::Powerup], 1);
    EXPECT_EQ(kinds[K::Camp], 1);
    EXPECT_EQ(kinds[K::Challenge], 1);
    EXPECT_EQ(kinds[K::Enemy], 1);
    EXPECT_EQ(kinds[K::Boss], 1);
    EXPECT_EQ(kinds[K::Blackguard], 1);
    // No code stands twice in the grid; the two here match the two entries in rosterClasses.
    EXPECT_EQ(kinds[K::Vorlan], 2);
    // The camp at (0, 2) covers its 2 × 2 square.
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            EXPECT_EQ(plan.tiles[x][y].camp, x <= 1 && (y == 2 || y == 3)) << x << "," << y;

    // With one powerup template (only the treasure) a powerup cell creates nothing.
    in.powerups = 1;
    // Without enemy templates an enemy cell creates nothing either. The loop below rules out these
    // two kinds and makes no claim about the boss or the blackguard.
    in.enemies = 0;
    // The random generator runs on from the first plan without a new seed, which is fine because
    // the check holds for any draw.
    const MapBuildPlan bare = PlanLevel(layout, interact, {3, 0}, in, random);
    for (const SpawnPlan& s : bare.spawns)
        EXPECT_TRUE(s.kind != K::Powerup && s.kind != K::Enemy);
}

TEST(MapBuildPlanTest, RosterStandsAroundTheQueensStart) {
    MapGrid layout = Grid({"       ", "       ", "       ", "       ", "       ", "ddd.ddd", "dd.dd.d"});
    MapGrid interact;
    interact.Fill('x');
    interact.Set(3, 2, 't');
    const Cell queen{2, 0};
    const auto two = RosterCells(layout, interact, queen, 2);
    ASSERT_EQ(two.size(), 2u);
    // The layout has obstacles at (2, 1) and (1, 1), yet both are expected: the first places
    // follow from the Queen's cell, whatever the ground.
    EXPECT_EQ(*two[0], (Cell{2, 1}));
    EXPECT_EQ(*two[1], (Cell{1, 1}));

    // Soldiers past the third stand on the nearest free plain cells, never twice on one.
    const auto six = RosterCells(layout, interact, queen, 6);
    // Three soldiers remain after the fixed places. Within two steps of (2, 1) the free plain
    // cells are exactly (2, 2), (1, 2) and (2, 3), since the treasure takes (3, 2) and the rows
    // below are obstacles and path.
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(*six[2], (Cell{3, 1}));
    std::set<std::pair<int, int>> used;
    for (const auto& c : six) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(used.insert({c->x, c->y}).second);
        // The current cell is already in the set, so a size above 3 means the fourth soldier or a
        // later one.
        if (used.size() > 3) {
            EXPECT_EQ(layout.At(*c), 'x');
            EXPECT_EQ(interact.At(*c), 'x');
            EXPECT_LE(std::abs(c->x - 2) + std::abs(c->y - 1), 2);
        }
    }
    // With no room left, the rest stay off the map.
    MapGrid full;
    full.Fill('d');
    const auto crowded = RosterCells(full, interact, queen, 4);
    // The soldier without a place keeps an empty entry, so the positions in the result still match
    // the roster.
    EXPECT_FALSE(crowded[3]);

    EXPECT_EQ(RosterTemplateIndex("inquisitor"), 4);
    // A name without a match gives template 0 here, whereas AdventureSoldierIndex answers -1 for
    // the same "Knight".
    EXPECT_EQ(RosterTemplateIndex("Knight"), 0) << "class names are exact";
    EXPECT_EQ(RosterTemplateIndex("peasant"), 0);
}

}  // namespace
}  // namespace vl
