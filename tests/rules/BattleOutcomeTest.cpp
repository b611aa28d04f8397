#include <gtest/gtest.h>

#include "BoardFixture.hpp"
#include "rules/BattleOutcome.hpp"
#include "rules/BoardView.hpp"

namespace vl {
namespace {

using test::OpenBoard;
using test::Unit;

Vec2 Point(Cell c) {
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
}

TEST(ChooseRetreatCell, PushesAwayFromTheAttackerAndTriesTheSidesNext) {
    struct Case {
        Cell from, to;
        std::vector<Cell> blocked;
        std::optional<Cell> expected;
    };
    const std::vector<Case> cases = {
        {{2, 3}, {3, 3}, {}, Cell{4, 3}},
        {{2, 3}, {3, 3}, {{4, 3}}, Cell{4, 4}},
        {{2, 3}, {3, 3}, {{4, 3}, {4, 4}}, Cell{4, 2}},
        {{3, 3}, {3, 2}, {}, Cell{3, 1}},
        {{3, 3}, {3, 2}, {{3, 1}}, Cell{4, 1}},
        {{3, 3}, {3, 2}, {{3, 1}, {4, 1}}, Cell{2, 1}},
        {{2, 2}, {3, 3}, {}, Cell{4, 4}},
        {{2, 2}, {3, 3}, {{4, 4}}, Cell{4, 3}},
        {{2, 2}, {3, 3}, {{4, 4}, {4, 3}}, Cell{3, 4}},
        // A knight's push from two tiles off still goes straight on.
        {{1, 3}, {3, 3}, {}, Cell{4, 3}},
        // Cornered on the edge: every candidate is off the board or taken.
        {{5, 6}, {6, 6}, {}, std::nullopt},
        {{3, 3}, {3, 4}, {{3, 5}, {4, 5}, {2, 5}}, std::nullopt},
    };
    for (const Case& c : cases) {
        BoardView view = OpenBoard();
        for (Cell b : c.blocked)
            view.cells[b.x][b.y].occupant = Unit("EnemyUnit", "thug", 1);
        EXPECT_EQ(ChooseRetreatCell(view, Point(c.from), Point(c.to)), c.expected)
            << "from " << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(ChooseRetreatCell, WaterTakesAPushedUnitButBlockedGroundDoesNot) {
    BoardView view = OpenBoard();
    view.cells[4][3].walkable = false;
    view.cells[4][4].walkable = false;
    view.cells[4][4].water = true;
    EXPECT_EQ(ChooseRetreatCell(view, {2, 3}, {3, 3}), (Cell{4, 4}));
}

TEST(DecideBattle, AnEmptyOrObstacleTargetIsNoFight) {
    BoardView view = OpenBoard();
    PieceView rock;
    rock.tag = "Doodad";
    view.cells[3][4].occupant = rock;
    const PieceView knight = Unit("PlayerUnit", "knight", 3);
    EXPECT_FALSE(DecideBattle(view, knight, {3, 3}, Cell{3, 3}, {3, 5}));
    EXPECT_FALSE(DecideBattle(view, knight, {3, 3}, Cell{3, 3}, {3, 4}));
}

// Ranged classes need a tile to measure from: one walking in from off the board fights hand to hand.
TEST(DecideBattle, RangedClassesWithoutABeginningTileFightInMelee) {
    for (const char* unitClass : {"ranger", "spearman"}) {
        BoardView view = OpenBoard();
        view.cells[0][3].occupant = Unit("PlayerUnit", "knight", 3);
        const auto out = DecideBattle(view, Unit("EnemyUnit", unitClass, 4), {-1, 3}, std::nullopt, {0, 3});
        ASSERT_TRUE(out) << unitClass;
        EXPECT_EQ(out->kind, BattleKind::Melee) << unitClass;
        EXPECT_EQ(out->damageToDefender, 3);
        EXPECT_TRUE(out->defenderFalls);
    }
}

TEST(DecideBattle, ALoadedShotFromOffTheBoardStillShootsButDoesNotRest) {
    BoardView view = OpenBoard();
    view.cells[0][3].occupant = Unit("PlayerUnit", "knight", 5);
    const auto out =
        DecideBattle(view, Unit("EnemyUnit", "inquisitor", 2, {"loaded"}), {-1, 3}, std::nullopt, {0, 3});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->kind, BattleKind::Shot);
    EXPECT_EQ(out->damageToDefender, 3);
    EXPECT_TRUE(out->attackerUnloads);
    EXPECT_FALSE(out->attackerRests);
    EXPECT_FALSE(out->attackerEndCell);
}

// A duelist that came from nowhere has no tile to go back to: it pushes its victim rather
// than share the tile with it.
TEST(DecideBattle, ADuelistWithoutABeginningTilePushes) {
    BoardView view = OpenBoard();
    view.cells[0][3].occupant = Unit("PlayerUnit", "knight", 5);
    const auto out = DecideBattle(view, Unit("EnemyUnit", "duelist", 3), {-1, 3}, std::nullopt, {0, 3});
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->defenderPushed);
    EXPECT_EQ(out->defenderEndCell, (Cell{1, 3}));
    EXPECT_EQ(out->attackerEndCell, (Cell{0, 3}));
}

// An assassin that leaves its victim standing trades places with it, shield or no shield: a
// shield turns the blow, never the swap.
TEST(DecideBattle, AnAssassinTradesPlacesWithASurvivorEvenThroughAShield) {
    for (const bool shielded : {false, true}) {
        BoardView view = OpenBoard();
        view.cells[3][3].occupant =
            Unit("PlayerUnit", "knight", 5,
                 shielded ? std::vector<std::string>{"shield"} : std::vector<std::string>{});
        const auto out = DecideBattle(view, Unit("EnemyUnit", "assassin", 3), {2, 3}, Cell{2, 3}, {3, 3});
        ASSERT_TRUE(out) << shielded;
        EXPECT_EQ(out->defenderShielded, shielded);
        EXPECT_EQ(out->damageToDefender, shielded ? 1 : 2);
        EXPECT_FALSE(out->defenderFalls) << shielded;
        EXPECT_TRUE(out->tradesPlaces) << shielded;
        EXPECT_FALSE(out->attackerThrownBack) << shielded;
        EXPECT_EQ(out->defenderEndCell, (Cell{2, 3})) << shielded;
        EXPECT_EQ(out->attackerEndCell, (Cell{3, 3})) << shielded;
    }
}

}  // namespace
}  // namespace vl
