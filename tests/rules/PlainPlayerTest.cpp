#include <gtest/gtest.h>

#include "BoardFixture.hpp"
#include "rules/BoardView.hpp"
#include "rules/PlainPlayer.hpp"

namespace vl {
namespace {

using test::OpenBoard;
using test::Unit;

PlainTurn KnightTurn(BoardView& view, Cell at, std::vector<Cell> tiles) {
    PlainTurn turn;
    turn.unit = Unit("PlayerUnit", "knight", 4);
    view.cells[at.x][at.y].occupant = turn.unit;
    turn.point = {static_cast<float>(at.x), static_cast<float>(at.y)};
    turn.home = at;
    turn.tiles = std::move(tiles);
    return turn;
}

std::vector<Cell> Tiles(const std::vector<PlainMove>& moves) {
    std::vector<Cell> tiles;
    for (const PlainMove& m : moves)
        if (!m.finish) tiles.push_back(m.tile);
    return tiles;
}

std::string Text(const std::vector<Cell>& cells) {
    std::string s;
    for (Cell c : cells)
        s += CellText(c) + " ";
    return s;
}

// Finish first; then fights by what they trade (a kill counts two more), levers, steps closing
// in while keeping near the Queen, and holding last.
TEST(RankPlainMoves, FinishFightsLeversStepsThenHolding) {
    BoardView view = OpenBoard();
    view.cells[0][0].occupant = Unit("Queen", "queen", 1);
    view.cells[4][3].occupant = Unit("EnemyUnit", "thug", 1);              // falls: 1 lost, 1 dealt
    view.cells[3][4].occupant = Unit("EnemyUnit", "thug", 5);              // pushed: 3 lost, 3 dealt
    view.cells[2][4].occupant = Unit("EnemyUnit", "thug", 5, {"shield"});  // 3 lost, 2 dealt
    PlainTurn turn = KnightTurn(view, {3, 3}, {{2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}, {2, 3}, {2, 2}});
    turn.levers = {{2, 2}};
    turn.finishShown = true;
    const std::vector<PlainMove> moves = RankPlainMoves(view, turn);
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves.front().finish);
    // (2, 3): one step from the lever and 5 from the Queen; (4, 4): one from a thug, 8 from her.
    const std::vector<Cell> expected = {{4, 3}, {3, 4}, {2, 4}, {2, 2}, {2, 3}, {4, 4}, {3, 3}};
    EXPECT_EQ(Tiles(moves), expected) << Text(Tiles(moves));
}

TEST(RankPlainMoves, WithNothingToCloseInOnHeWalksTowardTheQueenAndTiesKeepTheBoardsOrder) {
    BoardView view = OpenBoard();
    view.cells[3][0].occupant = Unit("Queen", "queen", 1);
    PlainTurn turn = KnightTurn(view, {3, 3}, {{2, 3}, {3, 2}, {3, 3}, {4, 3}});
    const std::vector<PlainMove> moves = RankPlainMoves(view, turn);
    EXPECT_EQ(moves.size(), 4u);
    const std::vector<Cell> expected = {{3, 2}, {2, 3}, {4, 3}, {3, 3}};
    EXPECT_EQ(Tiles(moves), expected) << Text(Tiles(moves));
}

TEST(RankPlainMoves, NoTilesAndNoFinishIsNoMove) {
    BoardView view = OpenBoard();
    EXPECT_TRUE(RankPlainMoves(view, KnightTurn(view, {3, 3}, {})).empty());
}

}  // namespace
}  // namespace vl
