/*
 * Checks which tiles a unit is offered, as ordered lists of coloured marks: green for its own
 * tile, blue for a step, red for a strike, and white for an outline that cannot be selected. Each
 * test sets up a small board with ViewBuilder, asks the rules for marks and compares them in
 * order, so a repeated or misplaced mark fails too.
 */
#include <gtest/gtest.h>

#include "BoardViewBuilder.hpp"
#include "rules/PlayerChoices.hpp"

namespace vl::test {
namespace {

PieceView Unit(const std::string& unitClass, std::vector<std::string> statuses = {}) {
    PieceView p;
    p.tag = "PlayerUnit";
    p.unitClass = unitClass;
    p.Statuses = std::move(statuses);
    return p;
}

TileMark Mark(int x, int y, const char* colour, bool selectable = true) {
    return {{x, y}, colour, selectable};
}

// The marks come in the order they are shown, repeats included: whoever shows or reads them
// relies on the last mark of a tile being the one that counts.
TEST(DecidePlayerChoices, MarksTheHomeTileFirstThenThePatternInOrder) {
    struct Case {
        const char* name;
        ViewBuilder board;
        Vec2 at;
        PieceView unit;
        TileMarks expected;
    };
    // A knight's ray is two tiles long: the friend on (3, 4) uses up the first, leaving (3, 5).
    // The wading knight steps to any of the eight neighbours instead; without the water at (3, 4)
    // and the enemy at (4, 3), six remain.
    const std::vector<Case> cases = {
        {"a knight's rays pass over a friend and stop at an enemy or a wall",
         ViewBuilder().Player(3, 3).Player(3, 4).Enemy(4, 3).Wall(2, 3),
         {3, 3},
         Unit("knight"),
         {Mark(3, 3, "green"), Mark(3, 5, "blue"), Mark(3, 2, "blue"), Mark(3, 1, "blue"),
          Mark(4, 3, "red")}},
        {"a ranger marks a neighbouring enemy once as a blow and again as a shot",
         ViewBuilder().Player(0, 0).Enemy(1, 0).Doodad(0, 1).Wall(1, 1),
         {0, 0},
         Unit("ranger"),
         {Mark(0, 0, "green"), Mark(1, 0, "red"), Mark(1, 0, "red")}},
        {"a wading unit steps only onto dry ground and strikes nobody",
         ViewBuilder().Player(3, 3).Water(3, 3).Water(3, 4).Enemy(4, 3),
         {3, 3},
         Unit("knight"),
         {Mark(3, 3, "green"), Mark(2, 4, "blue"), Mark(4, 4, "blue"), Mark(2, 3, "blue"), Mark(2, 2, "blue"),
          Mark(3, 2, "blue"), Mark(4, 2, "blue")}},
        {"no tile under the unit: nothing", ViewBuilder().Missing(3, 3), {3, 3}, Unit("knight"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecidePlayerChoices(c.board, c.at, c.unit), c.expected) << c.name;
}

TEST(DecideDirectedChoices, OutlinesTheMovesAndOffersOnlyTheAllowedTile) {
    ViewBuilder board;
    board.Player(3, 3).Enemy(3, 4).Wall(4, 3);
    // The enemy's tile is listed twice, first as a white outline and last in red. The later mark
    // counts, so it ends up selectable. The wall at (4, 3) gets no outline.
    EXPECT_EQ(DecideDirectedChoices(board, {3, 3}, Unit("civilian"), {3, 4}),
              (TileMarks{Mark(3, 3, "white", false), Mark(3, 4, "white", false), Mark(3, 2, "white", false),
                         Mark(2, 3, "white", false), Mark(3, 4, "red")}));
    // When the allowed tile is the unit's own, the closing mark is green, for holding.
    EXPECT_EQ(DecideDirectedChoices(board, {3, 3}, Unit("civilian"), {3, 3}).back(), Mark(3, 3, "green"));
}

// A shot flies the whole board, six tiles, straight or diagonal.
TEST(ArrowTargets, AShotReachesSixTiles) {
    for (const Cell target : {Cell{6, 0}, Cell{0, 6}, Cell{6, 6}}) {
        ViewBuilder board;
        board.Player(0, 0).Enemy(target.x, target.y);
        TileMarks marks;
        HighlightAllArrowTargets(board, marks, {0, 0}, "PlayerUnit");
        // The single mark also shows that the empty tiles along the flight get none.
        EXPECT_EQ(marks, (TileMarks{Mark(target.x, target.y, "red")})) << target.x << "," << target.y;
        // The diagonal target (6, 6) is checked through its mark alone; FindArrowTarget is asked
        // about the two straight shots.
        if (target.x == 0 || target.y == 0) {
            EXPECT_EQ(FindArrowTarget(board, {0, 0}), target);
        }
    }
}

}  // namespace
}  // namespace vl::test
