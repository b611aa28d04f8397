/*
 * Checks which cells DecideWarhorn stuns and when it answers nullopt. A table sets pieces around a
 * home cell and compares the whole answer, order included; a second test takes the status away and
 * leaves the enemies standing. The deciding piece goes in as its own view, built by Dragoon, while
 * the board from ViewBuilder holds a dragoon on the home cell.
 */
#include <gtest/gtest.h>

#include "BoardViewBuilder.hpp"
#include "rules/Warhorn.hpp"

namespace vl::test {
namespace {

PieceView Dragoon(std::vector<std::string> statuses) {
    PieceView p;
    p.tag = "PlayerUnit";
    p.unitClass = "dragoon";
    p.Statuses = std::move(statuses);
    return p;
}

TEST(DecideWarhorn, BlowsOnlyWithAnEnemyBesideAndStunsTheNeighboursInOrder) {
    struct Case {
        const char* name;
        Cell home;
        std::vector<std::pair<Cell, const char*>> pieces;
        // nullopt stands for a quiet horn; otherwise the vectors must agree element by element,
        // whatever order the pieces were put down in.
        std::optional<std::vector<Cell>> stunned;
    };
    // In the third case (4,4) is put down first but comes last as a diagonal; (3,5) is two tiles
    // off and (4,3) holds a friend, so three cells remain.
    const std::vector<Case> cases = {
        {"an enemy two tiles off and a friend beside keep it quiet",
         {3, 3},
         {{{3, 5}, "EnemyUnit"}, {{2, 3}, "PlayerUnit"}},
         std::nullopt},
        {"pieces that are not enemies keep it quiet",
         {3, 3},
         {{{4, 3}, "Queen"}, {{3, 4}, "Doodad"}, {{2, 2}, "NeutralUnit"}, {{4, 4}, "Powerup"}},
         std::nullopt},
        {"one diagonal enemy wakes it; every neighbouring enemy is stunned, straight ones first",
         {3, 3},
         {{{4, 4}, "EnemyUnit"},
          {{3, 2}, "EnemyUnit"},
          {{2, 3}, "EnemyUnit"},
          {{3, 5}, "EnemyUnit"},
          {{4, 3}, "PlayerUnit"}},
         std::vector<Cell>{{2, 3}, {3, 2}, {4, 4}}},
        {"surrounded, it stuns all eight: the four straight ones, then the diagonals",
         {3, 3},
         {{{2, 4}, "EnemyUnit"},
          {{2, 2}, "EnemyUnit"},
          {{4, 2}, "EnemyUnit"},
          {{4, 4}, "EnemyUnit"},
          {{3, 2}, "EnemyUnit"},
          {{2, 3}, "EnemyUnit"},
          {{3, 4}, "EnemyUnit"},
          {{4, 3}, "EnemyUnit"}},
         std::vector<Cell>{{4, 3}, {3, 4}, {2, 3}, {3, 2}, {4, 4}, {4, 2}, {2, 2}, {2, 4}}},
        {"in a corner the block is cut by the edge",
         {0, 0},
         {{{1, 1}, "EnemyUnit"}},
         std::vector<Cell>{{1, 1}}},
    };
    for (const Case& c : cases) {
        ViewBuilder board;
        board.Put(c.home.x, c.home.y, "PlayerUnit", "dragoon");
        for (const auto& [cell, tag] : c.pieces)
            board.Put(cell.x, cell.y, tag, "thug");
        EXPECT_EQ(DecideWarhorn(board, Dragoon({"warhorn"}), c.home), c.stunned) << c.name;
    }
}

TEST(DecideWarhorn, ASpentHornStaysQuiet) {
    ViewBuilder board;
    // One enemy is straight beside and one diagonal, so only the lack of "warhorn" can explain the
    // quiet.
    board.Put(3, 3, "PlayerUnit", "dragoon").Enemy(3, 4).Enemy(4, 4);
    EXPECT_EQ(DecideWarhorn(board, Dragoon({"shield"}), {3, 3}), std::nullopt);
}

}  // namespace
}  // namespace vl::test
