/*
 * Checks which cells GetAvailableEnemyMoves lists for each unit class and which code
 * TileAvailableForEnemy gives a single position. Most tests describe a board with ViewBuilder and
 * ask through Moves, without a scene or an engine. The last one asks the overloads that take a
 * real SimpleBoard, which answer with that board's own tiles. Lists are compared element by
 * element, so the order of the moves is checked as well as their content.
 */
#include "rules/EnemyMoves.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BoardFixture.hpp"
#include "BoardViewBuilder.hpp"
#include "units/BoardRules.hpp"

namespace vl {
namespace {

using test::ViewBuilder;
using Cells = std::vector<Cell>;

// Copies the returned list into a vector, so that it can be compared with and printed beside a
// plain list of cells. By default player units count as targets and reach attacks are included.
Cells Moves(const BoardView& view, Cell from, const char* unitClass, bool ignorePlayerUnits = false,
            bool includeRanged = true) {
    EnemyMoveList list =
        GetAvailableEnemyMoves(view, {static_cast<float>(from.x), static_cast<float>(from.y)}, unitClass,
                               ignorePlayerUnits, includeRanged);
    return Cells(list.begin(), list.end());
}

struct PatternCase {
    const char* unitClass;
    Cell from;
    Cells expected;
};

// From the middle a knight lists two cells each along +y, -y, +x and -x. Cells off the board drop
// out without disturbing the order: from (6, 6) only the -y and -x rays remain. That row also
// shows that the case of the class name does not matter. A karen lists only its own cell, and
// classes without a pattern list nothing.
TEST(EnemyMovesTest, EachClassListsItsPatternInOrderOnAnEmptyBoard) {
    const PatternCase cases[] = {
        {"civilian", {3, 3}, {{3, 4}, {3, 2}, {4, 3}, {2, 3}}},
        {"behemoth", {3, 3}, {{3, 4}, {3, 2}, {4, 3}, {2, 3}}},
        {"knight", {3, 3}, {{3, 4}, {3, 5}, {3, 2}, {3, 1}, {4, 3}, {5, 3}, {2, 3}, {1, 3}}},
        {"blackguard", {3, 3}, {{3, 4}, {3, 5}, {3, 2}, {3, 1}, {4, 3}, {5, 3}, {2, 3}, {1, 3}}},
        {"berserker",
         {0, 3},
         {{0, 4}, {0, 5}, {0, 6}, {0, 2}, {0, 1}, {0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"thug", {3, 3}, {{2, 4}, {3, 4}, {4, 4}, {2, 3}, {4, 3}, {2, 2}, {3, 2}, {4, 2}}},
        {"ranger", {3, 3}, {{2, 4}, {3, 4}, {4, 4}, {2, 3}, {4, 3}, {2, 2}, {3, 2}, {4, 2}}},
        {"assassin", {3, 3}, {{2, 4}, {3, 4}, {4, 4}, {2, 3}, {4, 3}, {2, 2}, {3, 2}, {4, 2}}},
        {"spearman", {3, 3}, {{3, 4}, {2, 3}, {4, 3}, {3, 2}}},  // no reach attack without a target
        {"dragoon", {0, 0}, {{1, 1}, {1, 2}, {0, 1}, {2, 1}, {1, 0}}},
        {"dragoon",
         {3, 3},
         {{2, 4},
          {4, 4},
          {2, 2},
          {4, 2},
          {2, 5},
          {4, 5},
          {1, 4},
          {3, 4},
          {5, 4},
          {2, 3},
          {4, 3},
          {1, 2},
          {3, 2},
          {5, 2},
          {2, 1},
          {4, 1}}},
        {"reaper", {3, 3}, {{2, 5}, {4, 5}, {1, 4}, {5, 4}, {1, 2}, {5, 2}, {2, 1}, {4, 1}}},
        {"karen", {3, 3}, {{3, 3}}},
        {"KNIGHT", {6, 6}, {{6, 5}, {6, 4}, {5, 6}, {4, 6}}},
        {"duelist", {3, 3}, {}},
        {"queen", {3, 3}, {}},
        {"", {3, 3}, {}},
    };
    const ViewBuilder empty;
    for (const PatternCase& c : cases)
        EXPECT_EQ(Moves(empty, c.from, c.unitClass), c.expected)
            << c.unitClass << " at " << c.from.x << "," << c.from.y;
}

TEST(EnemyMovesTest, RaysStopOnTheFirstPlayerUnitUnlessPlanningWalksOver) {
    ViewBuilder board;
    board.Player(3, 4);
    // The unit's cell is itself listed, as a target, before the ray ends.
    EXPECT_EQ(Moves(board, {3, 3}, "knight")[0], (Cell{3, 4}));
    EXPECT_EQ(Moves(board, {3, 3}, "knight")[1], (Cell{3, 2}));  // the +dy ray ended on the unit
    EXPECT_EQ(Moves(board, {3, 3}, "knight", true)[1], (Cell{3, 5}));

    // Everything else ends a ray in front of it, and the edge ends it too.
    ViewBuilder blocked;
    // Around (3, 3) the +y, -y and +x rays are blocked at once by the doodad, the enemy and the
    // powerup. The -x ray lists (2, 3) and then meets the wall at (1, 3).
    blocked.Doodad(3, 4).Enemy(3, 2).Put(4, 3, "Powerup").Wall(1, 3).Put(6, 5, "NeutralUnit");
    EXPECT_EQ(Moves(blocked, {3, 3}, "knight", true), (Cells{{2, 3}}));
    // Along +y the neutral unit at (6, 5) leaves only (6, 4), -y runs to the edge, +x is off the
    // board, and -x stops before the powerup at (4, 3).
    EXPECT_EQ(Moves(blocked, {6, 3}, "berserker", true), (Cells{{6, 4}, {6, 2}, {6, 1}, {6, 0}, {5, 3}}));
}

TEST(EnemyMovesTest, StepsSkipOccupiedTilesExceptTargets) {
    ViewBuilder board;
    // Of the eight neighbours only the Queen, the player unit and the empty (4, 2) remain.
    // Ignoring player units changes nothing here, since a single step lists that cell either way.
    board.Put(2, 4, "Powerup").Enemy(3, 4).Doodad(4, 4).Wall(2, 3).Queen(4, 3).Player(2, 2).Missing(3, 2);
    EXPECT_EQ(Moves(board, {3, 3}, "thug"), (Cells{{4, 3}, {2, 2}, {4, 2}}));
    EXPECT_EQ(Moves(board, {3, 3}, "thug", true), (Cells{{4, 3}, {2, 2}, {4, 2}}));
}

TEST(EnemyMovesTest, AUnitInWaterOnlyWadesToFreeNeighbours) {
    ViewBuilder board;
    board.Water(3, 3).Queen(3, 4).Player(2, 3).Enemy(4, 2);
    // These are the eight neighbours in the thug's order, without the three occupied ones. Water
    // replaces the class pattern, so even a duelist, which has none, gets this list, and the Queen
    // and player units are no targets from there.
    const Cells wading{{2, 4}, {4, 4}, {4, 3}, {2, 2}, {3, 2}};
    for (const char* unitClass : {"knight", "spearman", "karen", "duelist"})
        EXPECT_EQ(Moves(board, {3, 3}, unitClass), wading) << unitClass;
}

TEST(EnemyMovesTest, ASpearReachesTwoTilesOverAnythingButObstaclesAndPlayerUnits) {
    // Asks whether a spearman at (2, 3) can strike (0, 3), two cells along -x with (1, 3) in
    // between.
    auto reach = [](const ViewBuilder& board, bool includeRanged) {
        Cells all = Moves(board, {2, 3}, "spearman", false, includeRanged);
        return std::find(all.begin(), all.end(), Cell{0, 3}) != all.end();
    };
    ViewBuilder open;
    open.Queen(0, 3);
    EXPECT_TRUE(reach(open, true));
    // Without ranged moves only the four neighbouring steps are left, and (0, 3) is not one of
    // them.
    EXPECT_FALSE(reach(open, false));

    // Each tag stands on the cell between the spearman and the Queen.
    struct Between {
        const char* tag;
        bool reaches;
    } cases[] = {{"Doodad", false}, {"PlayerUnit", false}, {"EnemyUnit", true}, {"Powerup", true}};
    for (const Between& c : cases) {
        ViewBuilder board;
        board.Queen(0, 3).Put(1, 3, c.tag);
        EXPECT_EQ(reach(board, true), c.reaches) << c.tag;
    }
    ViewBuilder overWall;  // the tile between need not be walkable
    overWall.Queen(0, 3).Wall(1, 3);
    EXPECT_TRUE(reach(overWall, true));

    // A reach attack needs a target: an empty tile or another enemy is never listed.
    ViewBuilder targets;
    targets.Enemy(2, 5).Player(4, 3).Put(2, 1, "PlayerUnit");
    // The four steps come first, then the reach attacks in the same direction order. The enemy at
    // (2, 5) and the empty (0, 3) are left out, while the player units at (4, 3) and (2, 1) are
    // listed.
    EXPECT_EQ(Moves(targets, {2, 3}, "spearman"), (Cells{{2, 4}, {1, 3}, {3, 3}, {2, 2}, {4, 3}, {2, 1}}));
}

// Code 0 means unavailable, 1 a cell to walk on and 2 a target. Coordinates count from 0 up to but
// not including 7: 6.5 is on the board, 7 and -0.5 are not. An empty cell drops to 0 when only
// attacks are asked for, and the Queen drops to 0 for a unit in water. Ignoring player units turns
// their 2 into 1, even for attacks only, but leaves the Queen at 2.
TEST(EnemyMovesTest, TileCodesFollowTheBoardsHalfOpenBoundsAndWhatStandsThere) {
    ViewBuilder board;
    board.Queen(1, 1).Player(2, 2).Enemy(3, 3).Put(4, 4, "NeutralUnit").Doodad(5, 5).Put(6, 6, "Powerup");
    board.Wall(0, 6).Missing(6, 0);
    struct Case {
        Vec2 pos;
        bool ignorePlayerUnits, inWater, atkOnly;
        std::int32_t code;
    } cases[] = {
        {{0, 0}, false, false, false, 1},     {{0, 0}, false, false, true, 0},
        {{6.5f, 1}, false, false, false, 1},  {{7, 1}, false, false, false, 0},
        {{-0.5f, 1}, false, false, false, 0}, {{0, 6}, false, false, false, 0},
        {{6, 0}, false, false, false, 0},  // no tile there
        {{1, 1}, true, false, false, 2},      {{1, 1}, false, true, false, 0},
        {{2, 2}, false, false, false, 2},     {{2, 2}, true, false, false, 1},
        {{2, 2}, true, false, true, 1},       {{3, 3}, false, false, false, 0},
        {{4, 4}, false, false, false, 0},     {{5, 5}, false, false, false, 0},
        {{6, 6}, false, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileAvailableForEnemy(board, c.pos, c.ignorePlayerUnits, c.inWater, c.atkOnly), c.code)
            << c.pos.x << "," << c.pos.y;
}

using EnemyMovesOnBoardTest = test::BoardFixture;

// The doodad and the unwalkable tile remove two of the civilian's four steps, leaving the player
// unit's tile and the empty one.
TEST_F(EnemyMovesOnBoardTest, TheBoardAnswersWithItsOwnTiles) {
    board->PlacePieceOnBoard(MakePiece("PlayerUnit", 3, 4));
    board->PlacePieceOnBoard(MakePiece("Doodad", 3, 2));
    TileAt(4, 3).IsWalkable = false;
    EXPECT_EQ(GetAvailableEnemyMoves(*board, {3, 3}, "Civilian", false, false),
              (std::vector<TileScript*>{&TileAt(3, 4), &TileAt(2, 3)}));
    EXPECT_EQ(TileAvailableForEnemy(*board, {3, 4}, false, false, false), 2);
    EXPECT_EQ(TileAvailableForEnemy(*board, {3, 4}, true, false, false), 1);
    // A thug's steps from x = 7 would reach cells at x = 6, so the empty list shows that the
    // starting position must itself be on the board.
    EXPECT_TRUE(GetAvailableEnemyMoves(*board, {7, 3}, "thug", false, false).empty());
}

}  // namespace
}  // namespace vl
