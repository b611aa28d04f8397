/*
 * Lays out small boards from text, lets the rules choose what a unit is offered, and compares the
 * colours and selectable flags on the tiles with an expected drawing. Lay turns each letter into a
 * piece or a tile flag and remembers the unit to play; Shown reads the board back, and Text makes
 * two drawings comparable. The cases of a test share one board, so Reset has to run between
 * layouts. The line-of-fire and arrow-target tests use the same layouts but check returned values
 * instead of colours.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BoardFixture.hpp"
#include "board/DoodadScript.hpp"
#include "units/BoardRules.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

// Boards are drawn as seven strings, string x holding the cells (x, 0) to (x, 6).
// Layout: '.' free, 'U' the unit whose turn it is ('u' the same standing in water),
// 'E' enemy, 'F' friend, 'Q' the Queen, 'N' neutral, 'T' tall and 'S' short obstacle,
// 'P' powerup, '~' walkable water, '#' blocked ground.
// Shown: 'g' green, 'b' blue, 'r' red, 'w' white, '.' nothing.
using Picture = std::array<const char*, 7>;

class PlayerChoicesTest : public test::BoardFixture {
protected:
    // Set when Lay meets 'U' or 'u'. Reset destroys that unit's object without clearing this
    // pointer, so the next layout must contain one of the two letters before the pointer is used
    // again.
    UnitScript* unit = nullptr;

    void Lay(const Picture& layout, const std::string& unitClass, std::vector<std::string> statuses = {}) {
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y)
                Lay(layout[x][y], x, y, unitClass, statuses);
    }

    // What the board shows, in the same drawing.
    Picture Shown() {
        // A Picture holds only pointers, so the row texts must outlive this call. The next call
        // overwrites them: compare or copy a result, for example with Text, before asking for
        // another.
        static std::array<std::string, 7> rows;
        Picture out;
        for (int x = 0; x < kBoardSize; ++x) {
            rows[x].assign(7, '.');
            for (int y = 0; y < kBoardSize; ++y) {
                const TileScript& t = TileAt(x, y);
                const std::string colour = t.ShownHighlight();
                char c = colour.empty() ? '.' : colour[0];
                // A selectable tile must be coloured, and only white ones are not selectable.
                if (t.IsSelectable == (c == 'w' || c == '.')) c = '?';
                // A '?' marks a colour and flag that disagree, such as a blue tile that cannot be
                // selected or a white one that can. No expected drawing contains it, so the
                // comparison fails.
                rows[x][y] = c;
            }
            out[x] = rows[x].c_str();
        }
        return out;
    }

    // A bare board again for the next case.
    void Reset() {
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                TileScript& t = TileAt(x, y);
                // Destroy needs the reference, so the tile lets go of it only afterwards; a tile
                // that kept it would still count as occupied in the next case.
                if (t.Occupant) scene.Destroy(t.Occupant);
                t.Occupant = {};
                t.IsWater = false;
                t.IsWalkable = true;
            }
        board->ClearAllHighlights();
        // Objects marked for destruction leave the scene with a step, so the old pieces are gone
        // before the next layout.
        engine->Step(1.0f / 60);
    }

    // Joining the rows compares their contents rather than the pointers in a Picture, and a
    // failure prints the whole board.
    static std::string Text(const Picture& p) {
        std::string s;
        for (const char* row : p)
            s += std::string(row) + "\n";
        return s;
    }

private:
    void PlaceUnit(const std::string& tag, int x, int y) {
        ObjectRef o = MakePiece(tag, x, y);
        o->AddComponent<UnitScript>();
        board->PlacePieceOnBoard(o);
    }

    void Lay(char c, int x, int y, const std::string& unitClass, const std::vector<std::string>& statuses) {
        TileScript& tile = TileAt(x, y);
        switch (c) {
            case 'U':
            case 'u': {
                ObjectRef o = MakePiece("PlayerUnit", x, y);
                unit = &o->AddComponent<UnitScript>();
                unit->unitClass = unitClass;
                unit->Statuses = statuses;
                board->PlacePieceOnBoard(o);
                if (c == 'u') tile.IsWater = true;
                break;
            }
            case 'E':
                PlaceUnit("EnemyUnit", x, y);
                break;
            // A friend carries the same tag as the unit to play. It differs in having no class set
            // and in not being stored in unit.
            case 'F':
                PlaceUnit("PlayerUnit", x, y);
                break;
            case 'Q':
                PlaceUnit("Queen", x, y);
                break;
            case 'N':
                PlaceUnit("NeutralUnit", x, y);
                break;
            case 'P':
                board->PlacePieceOnBoard(MakePiece("Powerup", x, y));
                break;
            case 'T':
            case 'S': {
                ObjectRef o = MakePiece("Doodad", x, y);
                // Height matters to shots: a tall obstacle hides what is behind it, a short one
                // does not. A walking ray ends at either.
                o->AddComponent<DoodadScript>().MyHeight = c == 'T' ? HeightLvl::Tall : HeightLvl::Short;
                board->PlacePieceOnBoard(o);
                break;
            }
            case '~':
                // The tile stays walkable, unlike '#', so a ray may enter it but goes no further.
                tile.IsWater = true;
                break;
            case '#':
                tile.IsWalkable = false;
                break;
            default:
                break;
        }
    }
};

struct ChoiceCase {
    const char* what;
    std::string unitClass;
    std::vector<std::string> statuses;
    Picture layout, shown;
};

TEST_F(PlayerChoicesTest, EachClassIsOfferedItsPattern) {
    // In the first case the knight stands on (3, 3) and reaches two tiles straight. Toward (3, 5)
    // it passes the friend on (3, 4), which is not offered itself. The enemy on (3, 2) turns red
    // and ends that ray, the powerup on (2, 3) lets it on to (1, 3), and the blocked (4, 3) stops
    // it at once.
    const ChoiceCase cases[] = {
        {"a knight's ray passes over a friend; an enemy ends it in red; a powerup lets it on",
         "knight",
         {},
         {".......", ".......", "...P...", "..EUF..", "...#...", ".......", "......."},
         {".......", "...b...", "...b...", "..rg.b.", ".......", ".......", "......."}},
        {"walkable water is entered but ends the ray; obstacles and neutrals end it unoffered",
         "knight",
         {},
         {".......", ".......", ".......", ".T.U~..", "...N...", ".......", "......."},
         {".......", "...b...", "...b...", "..bgb..", ".......", ".......", "......."}},
        {"a unit in water may only step onto dry ground and attacks nothing",
         "knight",
         {},
         {".......", ".......", "..~E...", "..Eu...", "..F.~..", ".......", "......."},
         {".......", ".......", "....b..", "...gb..", "...b...", ".......", "......."}},
        {"a class without a pattern only holds",
         "peasant",
         {},
         {".......", ".......", ".......", "...U...", ".......", ".......", "......."},
         {".......", ".......", ".......", "...g...", ".......", ".......", "......."}},
        {"a civilian steps one tile straight",
         "civilian",
         {},
         {".......", ".......", "..E....", "...U...", ".......", ".......", "......."},
         {".......", ".......", "...b...", "..bgb..", "...b...", ".......", "......."}},
        {"a dragoon leaps over whatever stands between",
         "dragoon",
         {},
         {".......", ".......", "..FFF..", "..FUF..", "..FFF..", ".......", "......."},
         {".......", "..b.b..", ".b...b.", "...g...", ".b...b.", "..b.b..", "......."}},
        {"a duelist's diagonal and straight rays",
         "duelist",
         {},
         {".......", ".......", ".......", "...U...", ".......", ".......", "......."},
         {".......", ".b.b.b.", "..bbb..", ".bbgbb.", "..bbb..", ".b.b.b.", "......."}},
        {"a priest's single diagonals and straight rays",
         "priest",
         {},
         {".......", ".......", ".......", "...U...", ".......", ".......", "......."},
         {".......", "...b...", "..bbb..", ".bbgbb.", "..bbb..", "...b...", "......."}},
        {"an unloaded inquisitor has no shots",
         "inquisitor",
         {},
         {".......", ".......", ".......", "...U..E", ".......", ".......", "......."},
         {".......", "...b...", "..bbb..", ".bbgbb.", "..bbb..", "...b...", "......."}},
        {"a loaded inquisitor adds its shots",
         "inquisitor",
         {"loaded"},
         {".......", ".......", ".......", "...U..E", ".......", ".......", "......."},
         {".......", "...b...", "..bbb..", ".bbgbbr", "..bbb..", "...b...", "......."}},
        {"a ranger shoots the nearest enemy of each line; tall obstacles hide, short ones and friends do not",
         "ranger",
         {},
         {"...E..E", ".......", "...F...", "E.EUSE.", ".......", "...T...", "...E..E"},
         {"...r..r", ".......", "..b.b..", "..rg.r.", "..bbb..", ".......", "......r"}},
        {"a ranger next to an enemy has it in red once",
         "ranger",
         {},
         {".......", ".......", "...E...", "...U...", ".......", ".......", "......."},
         {".......", ".......", "..brb..", "..bgb..", "..bbb..", ".......", "......."}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Lay(c.layout, c.unitClass, c.statuses);
        // For the ranger on (3, 3) in the case with obstacles, the enemy on (3, 5) is red behind a
        // short obstacle and the one on (0, 3) behind a friend. The tall obstacle on (5, 3) hides
        // (6, 3), and (3, 0) is left out because (3, 2) is nearer on the same line.
        HighlightAvailablePlayerMoves(*board, *unit);
        EXPECT_EQ(Text(Shown()), Text(c.shown));
    }
}

// Directed play paints the unit's pattern white, which cannot be selected, and then gives the
// prescribed tile its real colour. Outline rays are stricter than normal ones: with a friend on
// (3, 4) the knight's (3, 5) stays dark, though free play would offer it.
TEST_F(PlayerChoicesTest, DirectedPlayOutlinesAndOffersOnlyThePrescribedTile) {
    struct Case {
        const char* what;
        std::string unitClass;
        Vec2 allowed;
        Picture layout, shown;
    } cases[] = {
        {"an outline ray stops at a friend; the tile beyond is not outlined",
         "knight",
         {3, 2},
         {".......", ".......", ".......", "...UF..", ".......", ".......", "......."},
         {".......", "...w...", "...w...", ".wbw...", "...w...", "...w...", "......."}},
        {"holding is prescribed: the own tile ends green",
         "knight",
         {3, 3},
         {".......", ".......", ".......", "..EU...", ".......", ".......", "......."},
         {".......", "...w...", "...w...", "..wgww.", "...w...", "...w...", "......."}},
        {"an enemy prescribed is red; a tile outside the pattern still becomes the one choice",
         "civilian",
         {6, 6},
         {".......", ".......", ".......", "...U...", ".......", ".......", "......E"},
         {".......", ".......", "...w...", "..www..", "...w...", ".......", "......r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Lay(c.layout, c.unitClass);
        DirectPlayerMoves(*board, *unit, c.allowed);
        EXPECT_EQ(Text(Shown()), Text(c.shown));
    }
}

// Shown would draw '?' for a tile that lost its colour but stayed selectable, so the empty picture
// proves that both were cleared.
TEST_F(PlayerChoicesTest, ClearingHidesEveryHighlightAndChoice) {
    Lay({".......", ".......", ".......", "...U...", ".......", ".......", "......."}, "knight");
    HighlightAvailablePlayerMoves(*board, *unit);
    board->ClearAllHighlights();
    EXPECT_EQ(Text(Shown()),
              Text({".......", ".......", ".......", ".......", ".......", ".......", "......."}));
}

TEST_F(PlayerChoicesTest, ShootableCodeTellsWhatALineOfFireMeets) {
    Lay({"UFQESTN", "P......", ".......", ".......", ".......", ".......", "......."}, "ranger");
    ObjectRef bare = MakePiece("Doodad", 2, 0);  // an obstacle without a height stops shots
    board->PlacePieceOnBoard(bare);
    // Code 0 lets the shot pass, 1 stops it and 2 is a target. For a player's shot, friends, the
    // Queen, neutrals, powerups and short obstacles give 0. Positions off the board, such as (-1,
    // 0) and (0, 7), give 1 like a tall obstacle, while (6.5, 0) still counts as on the board.
    const std::pair<Vec2, std::int32_t> cases[] = {
        {{0, 1}, 0}, {{0, 2}, 0}, {{0, 3}, 2}, {{0, 4}, 0},  {{0, 5}, 1}, {{0, 6}, 0},
        {{1, 0}, 0}, {{2, 0}, 1}, {{3, 0}, 0}, {{-1, 0}, 1}, {{0, 7}, 1}, {{6.5f, 0}, 0},
    };
    for (const auto& [at, code] : cases)
        EXPECT_EQ(ShootableCode(*board, at, "PlayerUnit"), code) << at.x << "," << at.y;
    EXPECT_EQ(ShootableCode(*board, {0, 0}, "EnemyUnit"),
              2);  // the shooter's own team is a target to the other
}

// Distance decides first, and at equal distance the order of directions does, so a change in the
// search order would show in the second case.
TEST_F(PlayerChoicesTest, FindArrowTargetTakesTheNearestStraightTarget) {
    struct Case {
        Picture layout;
        Cell expected;
    } cases[] = {
        // (+2,0) beats (0,+3); at equal distance (0,+2) beats (+2,0).
        {{".......", ".......", ".......", "...U..E", ".......", "...E...", "......."}, {5, 3}},
        {{".......", ".......", ".......", "...U.E.", ".......", "...E...", "......."}, {3, 5}},
        // A tall obstacle ends its line; diagonals are not looked at.
        {{".......", ".......", "..E....", "...UT.E", ".......", ".......", "...E..."}, {6, 3}},
    };
    for (const Case& c : cases) {
        Reset();
        Lay(c.layout, "ranger");
        UnitScript* found = FindArrowTarget(*board, *board->TileFromPiece(unit->objectRef()));
        // The result is null when no line holds a target, so the check must stop the test before
        // found is dereferenced.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(board->TileFromPiece(found->objectRef()), &TileAt(c.expected.x, c.expected.y));
    }
    Reset();
    Lay({".......", ".......", ".......", "...U...", ".......", ".......", "......."}, "ranger");
    EXPECT_EQ(FindArrowTarget(*board, *board->TileFromPiece(unit->objectRef())), nullptr);
}

}  // namespace
}  // namespace vl
