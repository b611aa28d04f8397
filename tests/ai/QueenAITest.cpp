/*
 * Checks how the Queen follows her queued path: which tile she picks each turn, when she holds,
 * and which turn number is reported. The tests queue cells through Walk, or let the component
 * build the queue when the scene starts, then call SelectTile once per turn. The piece itself is
 * never moved, so holding means (0,3) throughout.
 */
#include "ai/QueenAI.hpp"

#include <gtest/gtest.h>

#include "BoardFixture.hpp"

namespace vl {
namespace {

// The Queen on (0,3) of a plain board.
class QueenAITest : public test::BoardFixture {
protected:
    ObjectRef queen;
    QueenAI* ai = nullptr;

    // Runs before the board starts, so the component is there in time for its own start.
    void BeforeStart() override {
        queen = MakePiece("Queen", 0, 3);
        ai = &queen->AddComponent<QueenAI>();
    }
    void SetUp() override {
        // The base class has to set up the board before the Queen can be placed on it.
        test::BoardFixture::SetUp();
        board->PlacePieceOnBoard(queen);
    }
    // Replaces the old path, so the turn count starts again with the new cells.
    void Walk(std::initializer_list<Cell> cells) {
        ai->ClearRoyalPath();
        for (Cell c : cells)
            ai->EnqueuePathTile(TileAt(c.x, c.y));
    }
};

TEST_F(QueenAITest, HoldsForEnemiesAndUnwalkableTilesSwapsPastPlayerUnitsAndArrives) {
    Walk({{0, 4}, {0, 5}});
    ObjectRef enemy = MakePiece("EnemyUnit", 0, 4);
    board->PlacePieceOnBoard(enemy);
    // NextTile only looks ahead, while SelectTile also takes the step off the path when it is
    // free.
    EXPECT_EQ(ai->NextTile(*board), &TileAt(0, 3));
    EXPECT_EQ(ai->SelectTile(*board), &TileAt(0, 3));
    EXPECT_EQ(ai->TurnCount(), 1);  // the blocked tile stays at the front
    board->RemovePieceFromBoard(enemy);
    EXPECT_EQ(ai->SelectTile(*board), &TileAt(0, 4));
    EXPECT_EQ(ai->TurnCount(), 2);

    TileAt(0, 5).IsWalkable = false;
    EXPECT_EQ(ai->SelectTile(*board), &TileAt(0, 3));
    EXPECT_EQ(ai->SelectTile(*board), &TileAt(0, 3));
    TileAt(0, 5).IsWalkable = true;
    board->PlacePieceOnBoard(MakePiece("PlayerUnit", 0, 5));
    EXPECT_EQ(ai->NextTile(*board), &TileAt(0, 5));
    EXPECT_EQ(ai->RoyalPath.size(), 1u);  // asking took no step
    EXPECT_EQ(ai->SelectTile(*board), &TileAt(0, 5));
    EXPECT_TRUE(ai->RoyalPath.empty());

    // An empty path gives null, not her own tile, and further calls leave the count at 2.
    EXPECT_EQ(ai->SelectTile(*board), nullptr);
    EXPECT_EQ(ai->SelectTile(*board), nullptr);
    EXPECT_EQ(ai->TurnCount(), 2);
}

TEST_F(QueenAITest, TurnCountNamesTheStepSheIsOn) {
    EXPECT_EQ(ai->TurnCount(), 0);  // never filled
    Walk({{1, 3}, {2, 3}, {3, 3}});
    EXPECT_EQ(ai->TotalTurns, 3);
    EXPECT_EQ(ai->TurnCount(), 1);

    Walk({{0, 4}, {0, 5}, {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {6, 5}});
    for (int i = 0; i < 3; ++i)
        ai->SelectTile(*board);
    // Three of ten steps are taken, so she is on the fourth; after all ten the count stays at 10
    // instead of reaching 11.
    EXPECT_EQ(ai->TurnCount(), 4);
    for (int i = 0; i < 7; ++i)
        ai->SelectTile(*board);
    EXPECT_EQ(ai->TurnCount(), 10);
}

class QueenAIStartTest : public QueenAITest {
protected:
    void BeforeStart() override {
        QueenAITest::BeforeStart();
        // Tiles are registered only once the board starts; the template's tile objects are
        // found by position here.
        for (ObjectRef tile : scene.FindAllWithTag("Tile"))
            if (CellOfWorld(tile->Position().xy()) == Cell{1, 3})
                ai->PathTiles.push_back(tile->GetComponent<TileScript>());
        ai->Path = {{2, 3}, {9, 9}, {2, 4}};  // a cell off the board is left out
    }
};

TEST_F(QueenAIStartTest, StartQueuesTheScenesPathInWalkingOrder) {
    // Starting moves the scene's tiles into the queue ahead of the cells in Path, which puts (1,3)
    // first; (9,9) does not count towards the total.
    EXPECT_TRUE(ai->PathTiles.empty());
    EXPECT_EQ(ai->RemainingCells(), (std::vector<Cell>{{1, 3}, {2, 3}, {2, 4}}));
    EXPECT_EQ(ai->TotalTurns, 3);
    EXPECT_EQ(ai->SelectTile(*board), &TileAt(1, 3));
}

}  // namespace
}  // namespace vl
