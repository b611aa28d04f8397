// The generated map's layout and contents, checked as properties over many seeds, on small
// hand-made grids, and against stored grids of a few seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Random.hpp"
#include "rules/MapGenerator.hpp"

namespace vl {
namespace {

MapGenerator Generate(std::int32_t seed, MapGenInputs in) {
    static Random random;  // the generator keeps a reference; one per test run is enough
    random.Seed(seed);
    MapGenerator gen(random, in);
    gen.GenerateLevel();
    return gen;
}

int CountCode(const MapGrid& grid, char code) {
    int n = 0;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            n += grid.At(x, y) == code;
    return n;
}

bool Adjacent(Cell a, Cell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

bool OnEdge(Cell c) {
    return c.x == 0 || c.x == 6 || c.y == 0 || c.y == 6;
}

// The rules every generated map keeps, whatever the seed.
void CheckMap(const MapGenerator& g, const MapGenInputs& in) {
    const int qx = g.QStartPos.x;
    ASSERT_TRUE(qx >= 1 && qx <= 4) << qx;
    ASSERT_EQ(g.QStartPos.y, 0);
    EXPECT_EQ(g.LayoutLayer.At(g.QStartPos), MapCode::Path);

    // The royal path: from the cell in front of the Queen, one step at a time, to the first edge cell.
    const std::vector<Cell>& path = g.RoyalPath;
    ASSERT_GE(path.size(), 7u) << "at least six steps";
    EXPECT_EQ(path.front(), (Cell{qx, 1}));
    for (std::size_t i = 1; i < path.size(); ++i)
        ASSERT_TRUE(Adjacent(path[i - 1], path[i]));
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_TRUE(path[i].x >= 1 && path[i].x <= 5 && path[i].y >= 1 && path[i].y <= 5) << "step " << i;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        EXPECT_FALSE(OnEdge(path[i]) && i > 0) << "step " << i;
    EXPECT_TRUE(OnEdge(path.back()));
    EXPECT_EQ(g.Exit, path.back());
    EXPECT_EQ(CountCode(g.LayoutLayer, MapCode::Path), static_cast<int>(path.size()) + 1);
    for (std::size_t i = 0; i < path.size(); ++i)
        for (std::size_t j = i + 2; j < path.size(); ++j)
            EXPECT_FALSE(Adjacent(path[i], path[j]));

    const std::size_t steps = path.size() - 1;
    EXPECT_EQ(g.BlackGuardPos, path[1 + (steps >= 11 ? steps - 3 : steps - 2)]);

    // Where the roster's cell beside the Queen is plain ground, its whole column stays free of obstacles.
    for (int x : {qx - 1, qx + 1})
        if (g.LayoutLayer.At(x, 1) == MapCode::Plain) {
            for (int y = 1; y < kBoardSize; ++y)
                EXPECT_NE(g.LayoutLayer.At(x, y), MapCode::Doodad) << x << "," << y;
        }

    // Each interaction code on ground that may carry it.
    int enemies = 0;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const char what = g.InteractLayer.At(x, y), ground = g.LayoutLayer.At(x, y);
            if (what == MapCode::Nothing) continue;
            const TileProfile p(x, y, g.LayoutLayer);
            switch (what) {
                case MapCode::Camp:
                case MapCode::Treasure:
                case MapCode::Powerup:
                    EXPECT_EQ(ground, MapCode::Plain);
                    EXPECT_LT(p.Closed(), 4);
                    EXPECT_FALSE(y == 1 && (x == qx - 1 || x == qx + 1));
                    break;
                case MapCode::Enemy:
                case MapCode::Boss:
                    EXPECT_TRUE(ground == MapCode::Plain || ground == MapCode::Path);
                    EXPECT_GE(y, 2);
                    EXPECT_LT(p.Closed(), 4);
                    ++enemies;
                    break;
                case MapCode::Blackguard:
                    EXPECT_EQ(g.BlackGuardPos, (Cell{x, y}));
                    ++enemies;
                    break;
                case MapCode::Challenge:
                    EXPECT_EQ(ground, MapCode::Plain);
                    EXPECT_GE(y, 2);
                    break;
                default:
                    ADD_FAILURE() << "unknown code " << what;
            }
        }
    EXPECT_LE(CountCode(g.InteractLayer, MapCode::Camp), 1);
    EXPECT_EQ(CountCode(g.InteractLayer, MapCode::Treasure), 1);
    EXPECT_LE(CountCode(g.InteractLayer, MapCode::Powerup), 2);
    EXPECT_LE(CountCode(g.InteractLayer, MapCode::Blackguard), 1);
    EXPECT_LE(CountCode(g.InteractLayer, MapCode::Challenge), 3);
    // A boss on the blackguard's post gives way to him: at most one enemy fewer.
    const int count = MapGenerator::EnemyCount(in.rosterSize, in.mapNum, path.size());
    EXPECT_LE(enemies, count);
    EXPECT_GE(enemies, count - 1);
    EXPECT_LE(CountCode(g.InteractLayer, MapCode::Boss) + CountCode(g.InteractLayer, MapCode::Blackguard),
              MapGenerator::BossCount(in.mapNum, count));
}

TEST(MapGeneratorTest, EveryMapKeepsTheRulesOverManySeeds) {
    int restarts = 0, lakes = 0, ponds = 0;
    for (std::int32_t seed = 0; seed < 3000; ++seed) {
        MapGenInputs in;
        in.mapNum = 1 + seed % 30;
        in.rosterSize = seed % 5;
        in.doodadDensity = (in.mapNum / 5) % 2 == 0 ? 4 : 1;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MapGenerator g = Generate(seed, in);
        CheckMap(g, in);
        if (HasFatalFailure()) return;
        restarts += g.restarts;
        const int water = CountCode(g.LayoutLayer, MapCode::Water);
        lakes += water > 4;
        ponds += water > 0 && water <= 4;
    }
    EXPECT_GT(restarts, 0) << "the sample should exercise paths that get stuck";
    EXPECT_GT(lakes, 100);
    EXPECT_GT(ponds, 100);
}

TEST(MapGeneratorTest, PondsAndLakesStayOnTheBoardAndLakesNeverOpenOntoTheEdge) {
    Random random;
    std::map<int, int> pondCorners;
    for (std::int32_t seed = 0; seed < 2000; ++seed) {
        random.Seed(seed);
        MapGenerator pond(random, {});
        pond.CreatePond();
        ASSERT_EQ(CountCode(pond.LayoutLayer, MapCode::Water), 4);
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y)
                if (pond.LayoutLayer.At(x, y) == MapCode::Water) {
                    EXPECT_EQ(pond.LayoutLayer.At(x + 1, y) == MapCode::Water ||
                                  pond.LayoutLayer.At(x - 1, y) == MapCode::Water,
                              true);
                    ++pondCorners[std::min(x, 5) * 10 + std::min(y, 5)];
                }

        MapGenerator lake(random, {});
        lake.CreateLake();
        ASSERT_EQ(CountCode(lake.LayoutLayer, MapCode::Water), 7);
        // The island: a plain cell with water on at least three sides; the gap: a plain cell
        // between the island and the outside, never on the board edge.
        int islands = 0;
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                if (lake.LayoutLayer.At(x, y) != MapCode::Plain) continue;
                const TileProfile p(x, y, lake.LayoutLayer);
                if (p.NumOfWater >= 3) ++islands;
                if (p.NumOfWater == 2 && ((p.N == 'w' && p.S == 'w') || (p.E == 'w' && p.W == 'w'))) {
                    EXPECT_FALSE(OnEdge({x, y})) << "gap on the edge at " << x << "," << y;
                }
            }
        EXPECT_EQ(islands, 1);
    }
    EXPECT_GT(pondCorners[55], 0) << "a pond reaching the last row and column";
}

TEST(MapGeneratorTest, PathSearchHonoursTheEdgeRuleUntilTheSixthStep) {
    Random random(1);
    MapGenerator gen(random, {});
    gen.LayoutLayer.Fill(MapCode::Plain);
    // Beside the left edge, on an early step, the way west is closed; from the sixth step it opens.
    for (int ply = 1; ply <= 8; ++ply) {
        bool reachedEdge = false;
        for (int i = 0; i < 50 && !reachedEdge; ++i)
            reachedEdge = gen.PickNextPathTile(1, 3, ply, '.').x == 0;
        EXPECT_EQ(reachedEdge, ply >= 6) << "ply " << ply;
    }
    // A cell next to the path's own earlier cells is refused; with no way on, nothing is drawn.
    gen.LayoutLayer.Fill(MapCode::Path);
    gen.LayoutLayer.Set(3, 3, MapCode::Plain);
    const Random before = random;
    EXPECT_EQ(gen.PickNextPathTile(3, 2, 6, '.'), (Cell{-1, -1}));
    Random after = random, copy = before;
    EXPECT_EQ(after.NextU32(), copy.NextU32()) << "no draw without candidates";
}

TEST(MapGeneratorTest, EnemyAndBossCountsFollowRosterMapAndPathLength) {
    struct Case {
        int roster, map;
        std::size_t pathTiles;
        int enemies, bosses;
    } cases[] = {
        {3, 1, 7, 3, 0},  {3, 4, 7, 3, 1},   {0, 1, 7, 1, 0},    {3, 23, 9, 7, 2},
        {3, 23, 8, 6, 2}, {3, 8, 7, 4, 1},   {3, 13, 7, 5, 1},   {0, 14, 7, 2, 2},
        {1, 3, 7, 1, 0},  {0, -40, 7, 1, 0}, {5, 100, 12, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roster " + std::to_string(c.roster) + " map " + std::to_string(c.map));
        const int count = MapGenerator::EnemyCount(c.roster, c.map, c.pathTiles);
        EXPECT_EQ(count, c.enemies);
        EXPECT_EQ(MapGenerator::BossCount(c.map, count), c.bosses);
    }
    EXPECT_EQ(MapGenerator::EnemyCount(INT32_MAX, INT32_MAX, 9), 7) << "no overflow on a damaged save";
}

TEST(MapGeneratorTest, ChallengesAreRarerInTheForestThanOnThePlains) {
    struct Landscape {
        int density;
        double expected;  // chance of at least one challenge
    } landscapes[] = {{4, 0.26}, {1, 0.41}};
    for (const Landscape& l : landscapes) {
        int withChallenge = 0;
        const int maps = 4000;
        for (std::int32_t seed = 0; seed < maps; ++seed) {
            MapGenInputs in;
            in.mapNum = 2;
            in.rosterSize = 3;
            in.doodadDensity = l.density;
            withChallenge += CountCode(Generate(seed, in).InteractLayer, MapCode::Challenge) > 0;
        }
        // Four standard deviations either way.
        const double sd = std::sqrt(maps * l.expected * (1 - l.expected));
        EXPECT_NEAR(withChallenge, maps * l.expected, 4 * sd) << "density " << l.density;
    }
    EXPECT_LT(MapGenerator::ChallengeThreshold(9), 0) << "a landscape dense enough has none";
}

TEST(MapGeneratorTest, ForestMapsGetMoreObstaclesThanPlains) {
    int forestMax = 0, plainsMax = 0, forestTotal = 0;
    for (std::int32_t seed = 0; seed < 500; ++seed) {
        MapGenInputs in;
        in.doodadDensity = 4;
        const int forest = CountCode(Generate(seed, in).LayoutLayer, MapCode::Doodad);
        in.doodadDensity = 1;
        const int plains = CountCode(Generate(seed, in).LayoutLayer, MapCode::Doodad);
        forestMax = std::max(forestMax, forest);
        forestTotal += forest;
        plainsMax = std::max(plainsMax, plains);
    }
    // A cell drawn twice stays one obstacle, so the target is a ceiling, reached on most maps.
    EXPECT_EQ(forestMax, 16);
    EXPECT_GT(forestTotal / 500.0, 10);
    EXPECT_EQ(plainsMax, 4);
}

TEST(MapGeneratorTest, CellsHemmedInByThePathBecomeObstaclesAtOnce) {
    Random random(3);
    MapGenerator gen(random, {});
    gen.QStartPos = {1, 0};
    gen.LayoutLayer.Fill(MapCode::Plain);
    // (4, 4) has path on three sides; (4, 2) is only an ordinary candidate.
    for (Cell c : {Cell{3, 4}, Cell{5, 4}, Cell{4, 5}})
        gen.LayoutLayer.Set(c, MapCode::Path);
    gen.DoodadDensity = 1;
    gen.AddDoodads();
    EXPECT_EQ(gen.LayoutLayer.At(4, 4), MapCode::Doodad);
    EXPECT_LE(CountCode(gen.LayoutLayer, MapCode::Doodad), 4)
        << "the direct obstacle counts toward the target";
}

TEST(MapGeneratorTest, TreasureFavoursClosedInCellsAndNeverTakesAClosedOne) {
    // Plain cells among obstacles: (0,3) closed on three sides (edge and two obstacles, weight 6),
    // (3,3) on two (weight 2), (5,5) on one (weight 1), (2,5) on all four (never).
    auto fixture = [](MapGenerator& gen) {
        gen.QStartPos = {3, 0};
        gen.LayoutLayer.Fill(MapCode::Doodad);
        for (Cell c : {Cell{0, 3}, Cell{3, 3}, Cell{5, 5}, Cell{2, 5}})
            gen.LayoutLayer.Set(c, MapCode::Plain);
        for (Cell c : {Cell{1, 3}, Cell{3, 4}, Cell{3, 2}, Cell{5, 6}, Cell{5, 4}, Cell{6, 5}})
            gen.LayoutLayer.Set(c, MapCode::Path);
    };
    Random random;
    std::map<int, int> treasure;
    int closedCellUsed = 0;
    const int maps = 3000;
    for (std::int32_t seed = 0; seed < maps; ++seed) {
        random.Seed(seed);
        MapGenerator gen(random, {});
        fixture(gen);
        gen.AddPOI();
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y)
                if (gen.InteractLayer.At(x, y) == MapCode::Treasure) ++treasure[x * 10 + y];
        closedCellUsed += gen.InteractLayer.At(2, 5) != MapCode::Nothing;
    }
    EXPECT_EQ(closedCellUsed, 0);
    for (auto [cell, weight] : std::map<int, int>{{3, 6}, {33, 2}, {55, 1}}) {
        const double expected = maps * weight / 9.0;
        EXPECT_NEAR(treasure[cell], expected, 4 * std::sqrt(expected)) << "cell " << cell;
    }
}

// The random generator's algorithm is part of every stored map: these draws, worked out by hand
// from the algorithm Random.hpp describes, must never change.
TEST(MapGeneratorTest, TheRandomGeneratorGivesTheSameDrawsEverywhere) {
    Random random(0);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 4; ++i)
        raw.push_back(random.NextU32());
    random.Seed(-5);
    std::vector<std::int32_t> ranged;
    for (int i = 0; i < 6; ++i)
        ranged.push_back(random.IntInclusive(1, 100));
    ranged.push_back(random.IntInclusive(INT32_MIN, INT32_MAX));
    random.Seed(42);
    const float f = random.FloatInclusive(0, 1);
    std::ostringstream out;
    for (auto v : raw)
        out << v << " ";
    for (auto v : ranged)
        out << v << " ";
    out << f;
    EXPECT_EQ(out.str(), "3737715805 2584255861 2876756834 3286328325 36 25 40 32 6 80 385355865 0.413702");
}

// Stored grids of a few seeds: a change to the generator or to the random generator shows here.
// VORLANS_UPDATE_GOLDEN=1 rewrites them after an intended change.
std::string Describe(const MapGenerator& g) {
    std::ostringstream out;
    for (int x = 0; x < kBoardSize; ++x)
        out << g.LayoutLayer.Column(x) << (x < 6 ? " " : "\n");
    for (int x = 0; x < kBoardSize; ++x)
        out << g.InteractLayer.Column(x) << (x < 6 ? " " : "\n");
    out << "queen " << g.QStartPos.x << "," << g.QStartPos.y << " blackguard " << g.BlackGuardPos.x << ","
        << g.BlackGuardPos.y << " restarts " << g.restarts << "\n";
    return out.str();
}

TEST(MapGeneratorTest, StoredSeedsGiveTheSameGrids) {
    struct Fixture {
        std::int32_t seed;
        MapGenInputs in;
    } fixtures[] = {
        {1, {1, 3, 4, 5}},    {7, {3, 3, 4, 5}},     {123, {6, 3, 1, 5}},
        {999, {12, 2, 4, 5}}, {4242, {23, 3, 1, 5}}, {-5, {5, 4, 1, 5}},
    };
    std::ostringstream all;
    for (const Fixture& f : fixtures) {
        all << "seed " << f.seed << " map " << f.in.mapNum << " roster " << f.in.rosterSize << " density "
            << f.in.doodadDensity << "\n"
            << Describe(Generate(f.seed, f.in));
    }
    const std::string file = std::string(VORLANS_TEST_DIR) + "/rules/golden/maps.txt";
    if (std::getenv("VORLANS_UPDATE_GOLDEN")) std::ofstream(file) << all.str();
    std::ifstream in(file);
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(stored.str(), all.str());
}

}  // namespace
}  // namespace vl
