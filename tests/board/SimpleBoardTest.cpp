/*
 * Pins down how the board maps cells to world positions, finds tiles, takes pieces on and off, and
 * pulses a highlight. The placement and emptiness checks turn on one piece of shared state, a
 * tile's Occupant: placing and removing write it, and the piece lookup and emptiness queries read
 * it. GoogleTest builds the fixture object anew for each test, so pieces and walkability flags set
 * in one are gone in the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.hpp"
#include "board/TileHighlightScript.hpp"

namespace vl {
namespace {

using SimpleBoardTest = test::BoardFixture;

// The cases fix world x = (bx + by) / 2 and y = (by - bx) / 4, with the inverse bx = x - 2y and by
// = x + 2y. Cell (6, 0) gives (3, -1.5), and back again 3 + 3 = 6 and 3 - 3 = 0.
TEST_F(SimpleBoardTest, ConvertsBetweenBoardPointsAndWorldPositions) {
    struct Case {
        Vec2 board, world;
    } cases[] = {{{0, 0}, {0, 0}},
                 {{6, 6}, {6, 0}},
                 {{6, 0}, {3, -1.5f}},
                 {{0, 6}, {3, 1.5f}},
                 {{1, 0}, {0.5f, -0.25f}}};
    for (const Case& c : cases) {
        EXPECT_EQ(board->BoardToScreenPoint(c.board), c.world);
        EXPECT_EQ(board->ScreenToBoardPoint(c.world), c.board);
    }
}

TEST_F(SimpleBoardTest, RegistersEveryTileAtItsCell) {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            ASSERT_NE(board->Tiles[x][y].Get(), nullptr);
            EXPECT_EQ(SimpleBoard::CellOf(TileAt(x, y)), (Cell{x, y}));
        }
}

TEST_F(SimpleBoardTest, TileLookupsTruncateAndTestClosedBoundsWhileIsOffBoardIsHalfOpen) {
    EXPECT_EQ(board->TileFromBoardPoint({6, 6}), &TileAt(6, 6));
    EXPECT_EQ(board->TileFromBoardPoint({0.5f, 0}), &TileAt(0, 0));
    // Column 6.5 would truncate to the valid column 6, but the range check takes the untruncated
    // value and ends at 6. IsOffBoard ends at 7, so the same point is on the board there and yet
    // has no tile.
    EXPECT_EQ(board->TileFromBoardPoint({6.5f, 0}), nullptr);
    // Truncating first would turn -0.5 into column 0, so the bounds have to be tested before the
    // conversion to a whole number.
    EXPECT_EQ(board->TileFromBoardPoint({-0.5f, 0}), nullptr);
    EXPECT_EQ(board->TileFromScreenPoint({3, -1.5f}), &TileAt(6, 0));
    EXPECT_EQ(board->TileFromScreenPoint({-0.1f, 0}), nullptr);
    EXPECT_FALSE(board->IsOffBoard({6.5f, 0}));
    EXPECT_TRUE(board->IsOffBoard({7, 0}));
    EXPECT_TRUE(board->IsOffBoard({-0.01f, 3}));
}

TEST_F(SimpleBoardTest, PlacementTruncatesTowardZeroAndTakesTheTilesSortingOrder) {
    ObjectRef piece = MakePiece("PlayerUnit", 0, 0, true);
    // x - 2y = 2.9999 and x + 2y = 4.0: column 2, not 3.
    piece->SetPosition({(2.9999f + 4.0f) / 2, (4.0f - 2.9999f) / 4});
    board->PlacePieceOnBoard(piece);
    EXPECT_EQ(TileAt(2, 4).Occupant, piece);
    EXPECT_EQ(board->TileFromPiece(piece), &TileAt(2, 4));
    EXPECT_EQ(piece->Child(0)->GetComponent<SpriteRenderer>()->sortingOrder, 124);

    ObjectRef bare = scene.CreateObject("bare");
    bare->SetTag("Doodad");
    bare->SetPosition(Vec3(BoardToWorld({5, 5})));
    board->PlacePieceOnBoard(bare);
    EXPECT_EQ(TileAt(5, 5).Occupant, bare);
}

TEST_F(SimpleBoardTest, PlacementOverwritesSoTheOldOccupantIsNoLongerFound) {
    ObjectRef a = MakePiece("PlayerUnit", 1, 1), b = MakePiece("EnemyUnit", 1, 1);
    board->PlacePieceOnBoard(b);
    board->PlacePieceOnBoard(a);
    EXPECT_EQ(TileAt(1, 1).Occupant, a);
    // Piece b has not moved from this cell; it cannot be found because the lookup goes by
    // Occupant, not by position. Removing b must then leave the tile alone, or it would evict a.
    EXPECT_EQ(board->TileFromPiece(b), nullptr);
    board->RemovePieceFromBoard(b);
    EXPECT_EQ(TileAt(1, 1).Occupant, a);
    board->RemovePieceFromBoard(a);
    EXPECT_FALSE(TileAt(1, 1).Occupant);
}

TEST_F(SimpleBoardTest, ADestroyedOccupantLeavesItsTileEmpty) {
    ObjectRef a = MakePiece("EnemyUnit", 2, 2);
    board->PlacePieceOnBoard(a);
    EXPECT_FALSE(board->isTileEmpty(2, 2));
    scene.Destroy(a);
    engine->Step(1.0f / 60);
    EXPECT_TRUE(board->isTileEmpty(2, 2));
}

TEST_F(SimpleBoardTest, EmptinessNeedsABoardCellThatIsWalkableAndFree) {
    EXPECT_FALSE(board->isTileEmpty(-1, 3));
    EXPECT_FALSE(board->isTileEmpty(3, 7));
    TileAt(4, 4).IsWalkable = false;
    EXPECT_FALSE(board->isTileEmpty(4, 4));
    EXPECT_TRUE(board->isTileEmpty(4, 5));
}

TEST_F(SimpleBoardTest, EmptyTilesListsRowsOfBxWithinBy) {
    auto empty = board->EmptyTiles();
    ASSERT_EQ(empty.size(), 49u);
    EXPECT_EQ(empty[0], &TileAt(0, 0));
    EXPECT_EQ(empty[1], &TileAt(1, 0));
    EXPECT_EQ(empty[6], &TileAt(6, 0));
    // Index 7 starts the next row: with no tile left out, a tile sits at by * 7 + bx.
    EXPECT_EQ(empty[7], &TileAt(0, 1));
    TileAt(1, 0).IsWalkable = false;
    board->PlacePieceOnBoard(MakePiece("Doodad", 2, 0));
    EXPECT_EQ(board->EmptyTiles().size(), 47u);
}

TEST_F(SimpleBoardTest, NearestEmptyTileTriesTheEightNeighboursInOrder) {
    // The start tile is itself free but is not offered. Its neighbours on the board are (1,1),
    // (0,1) and (1,0), and once they are taken the answer is null: the search goes no further than
    // one step out.
    EXPECT_EQ(board->NearestEmptyTile(TileAt(0, 0)), &TileAt(1, 1));
    board->PlacePieceOnBoard(MakePiece("Doodad", 1, 1));
    EXPECT_EQ(board->NearestEmptyTile(TileAt(0, 0)), &TileAt(0, 1));
    board->PlacePieceOnBoard(MakePiece("Doodad", 0, 1));
    board->PlacePieceOnBoard(MakePiece("Doodad", 1, 0));
    EXPECT_EQ(board->NearestEmptyTile(TileAt(0, 0)), nullptr);
    // Mid-board every neighbour is on the board, so the whole order shows: each one taken in
    // turn hands the choice to the next.
    const std::pair<int, int> order[] = {{4, 4}, {3, 4}, {2, 4}, {4, 3}, {2, 3}, {4, 2}, {3, 2}, {2, 2}};
    for (const auto& [x, y] : order) {
        EXPECT_EQ(board->NearestEmptyTile(TileAt(3, 3)), &TileAt(x, y)) << "expected " << x << "," << y;
        board->PlacePieceOnBoard(MakePiece("Doodad", x, y));
    }
    EXPECT_EQ(board->NearestEmptyTile(TileAt(3, 3)), nullptr);
}

TEST_F(SimpleBoardTest, HighlightWordsAreLowerCasedAndUnknownOnesShowWhite) {
    TileScript& t = TileAt(3, 3);
    SpriteRenderer* sprite = t.myHighlight->GetComponent<SpriteRenderer>();
    t.HighlightTile("RED");
    EXPECT_EQ(t.ShownHighlight(), "red");
    EXPECT_EQ(sprite->color, TileScript::h_red);
    EXPECT_TRUE(t.myHighlight->ActiveSelf());
    t.HighlightTile("purple");
    EXPECT_EQ(t.ShownHighlight(), "white");
    EXPECT_EQ(sprite->color, TileScript::h_white);
    EXPECT_FALSE(t.IsSelectable);
    t.DehighlightTile();
    EXPECT_FALSE(t.myHighlight->ActiveSelf());
    EXPECT_EQ(t.ShownHighlight(), "");
}

TEST_F(SimpleBoardTest, AShownHighlightPulsesBetweenAFifthAndFullOpacity) {
    TileScript& t = TileAt(2, 5);
    t.HighlightTile("blue");
    auto* pulse = t.myHighlight->GetComponent<TileHighlightScript>();
    SpriteRenderer* sprite = t.myHighlight->GetComponent<SpriteRenderer>();
    engine->Step(0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);  // the restart to 0 is clamped at once
    EXPECT_FLOAT_EQ(sprite->color.b, TileScript::h_blue.b);
    // Opacity moves by one per second: 0.2 + 8 * 0.1 reaches the top, and the four steps after
    // that come back down to 1.0 - 0.4 = 0.6.
    for (int i = 0; i < 8; ++i)
        engine->Step(0.1f);
    EXPECT_NEAR(pulse->Opacity(), 1.0f, 1e-4);
    for (int i = 0; i < 4; ++i)
        engine->Step(0.1f);
    EXPECT_NEAR(pulse->Opacity(), 0.6f, 1e-4);
    // Shown in twentieths: at 60 frames a second the picture changes every third frame at most.
    int changes = 0;
    for (int i = 0; i < 120; ++i) {
        const float was = sprite->color.a;
        engine->Step(1.0f / 60);
        EXPECT_FLOAT_EQ(sprite->color.a * 20, std::round(sprite->color.a * 20));
        EXPECT_NEAR(sprite->color.a, pulse->Opacity(), 0.025f + 1e-4);
        changes += sprite->color.a != was;
    }
    // Two seconds at one unit of opacity per second cover 40 twentieths, hence about 40 changes.
    // The lower bound catches a picture that has stopped pulsing.
    EXPECT_LE(changes, 41);
    EXPECT_GE(changes, 30);
}

}  // namespace
}  // namespace vl
