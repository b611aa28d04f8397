/*
 * Checks which tile an enemy unit chooses, from its class, its personality and the pieces on the
 * board. Small hand-built boards pin down single rules: whom it strikes, how it walks toward the
 * Queen, when it holds and how ties fall. Two seeded random tests then cover crowded boards, one
 * checking that a choice fits the class's move pattern, the other comparing AStarChoice with a
 * plain search written out here. That plain search shares the scoring, neighbour and trace helpers
 * with the rules, so the last test checks some of those against fixed numbers.
 */
#include "rules/EnemyDecision.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "BoardViewBuilder.hpp"
#include "rules/AStar.hpp"

namespace vl {
namespace {

using test::ViewBuilder;

// The result has three meanings that the tests keep apart: nullopt is no action, the unit's own
// tile is a hold, and another tile is a strike or a step.
std::optional<Cell> Decide(const ViewBuilder& board, Cell unit, const char* unitClass, Personality p) {
    return DecideEnemyTile(board, unit, unitClass, p);
}

constexpr Personality kAggressive = Personality::Aggressive, kGuard = Personality::Guard,
                      kAssassin = Personality::Assassin, kNone = Personality::None;

TEST(EnemyAITest, EveryPersonalityStrikesTheQueenInReachButNoneNeverActs) {
    ViewBuilder board;
    board.Enemy(3, 3).Player(2, 4).Queen(3, 4).Player(4, 2);
    for (Personality p : {kAggressive, kGuard, kAssassin})
        EXPECT_EQ(Decide(board, {3, 3}, "thug", p), (Cell{3, 4}));
    EXPECT_EQ(Decide(board, {3, 3}, "thug", kNone), std::nullopt);
    // A value outside the named personalities must fall through to no action, just as None does.
    EXPECT_EQ(Decide(board, {3, 3}, "thug", static_cast<Personality>(7)), std::nullopt);
}

TEST(EnemyAITest, PlayerUnitsInReachAreStruckLastInPatternOrderExceptByAssassins) {
    ViewBuilder board;
    board.Enemy(3, 3).Player(2, 4).Player(4, 2).Queen(0, 0);
    // Both player units are next to the thug, so only pattern order separates them: (4,2) comes
    // later than (2,4) and wins.
    EXPECT_EQ(Decide(board, {3, 3}, "thug", kAggressive), (Cell{4, 2}));
    EXPECT_EQ(Decide(board, {3, 3}, "thug", kGuard), (Cell{4, 2}));
    EXPECT_EQ(Decide(board, {3, 3}, "thug", kAssassin), (Cell{2, 2}));  // on toward the Queen

    ViewBuilder nothingInReach;
    nothingInReach.Enemy(3, 3).Queen(0, 0);
    EXPECT_EQ(Decide(nothingInReach, {3, 3}, "thug", kGuard), std::nullopt);  // no hold either
    EXPECT_EQ(Decide(nothingInReach, {3, 3}, "thug", kAggressive), (Cell{2, 2}));
}

TEST(EnemyAITest, ASpearmanStrikesFromTwoTilesButWalksInSingleSteps) {
    ViewBuilder board;
    board.Enemy(2, 3).Player(4, 3).Queen(6, 6);
    EXPECT_EQ(Decide(board, {2, 3}, "spearman", kGuard), (Cell{4, 3}));
    EXPECT_EQ(Decide(board, {2, 3}, "spearman", kAggressive), (Cell{4, 3}));
    // The doodad stands between the spearman and his target two tiles off, which takes the strike
    // away. A guard does not walk instead, so nothing is left to do.
    board.Doodad(3, 3);
    EXPECT_EQ(Decide(board, {2, 3}, "spearman", kGuard), std::nullopt);

    ViewBuilder walk;
    // The Queen is three tiles away, beyond the two-tile strike, so the spearman walks, and his
    // step is one tile to (3,3) rather than two.
    walk.Enemy(2, 3).Queen(5, 3);
    EXPECT_EQ(Decide(walk, {2, 3}, "spearman", kAggressive), (Cell{3, 3}));
    ViewBuilder reach;
    reach.Enemy(2, 3).Queen(4, 3);
    EXPECT_EQ(Decide(reach, {2, 3}, "spearman", kAssassin), (Cell{4, 3}));
}

TEST(EnemyAITest, PlanningWalksOverPlayerUnits) {
    // The first step may be the player unit next to it: the unit then attacks it.
    ViewBuilder beside;
    beside.Enemy(3, 3).Player(2, 2).Queen(0, 0);
    EXPECT_EQ(Decide(beside, {3, 3}, "thug", kAssassin), (Cell{2, 2}));

    // A ray plans past a player unit: the first step lies beyond it.
    ViewBuilder ray;
    ray.Enemy(3, 0).Player(3, 1).Queen(3, 6);
    EXPECT_EQ(Decide(ray, {3, 0}, "knight", kAssassin), (Cell{3, 2}));

    // With the Queen right behind the unit, the ray's first step is her own tile, while an
    // aggressive knight strikes the unit in its way.
    ViewBuilder behind;
    behind.Enemy(3, 3).Player(3, 4).Queen(3, 5);
    EXPECT_EQ(Decide(behind, {3, 3}, "knight", kAssassin), (Cell{3, 5}));
    EXPECT_EQ(Decide(behind, {3, 3}, "knight", kAggressive), (Cell{3, 4}));
}

TEST(EnemyAITest, AUnitThatCannotReachTheQueenHoldsOnItsOwnTile) {
    struct Case {
        const char* why;
        ViewBuilder board;
        const char* unitClass;
    };
    Case walledIn{"walled in", {}, "thug"};
    // The corner (0,0) has just three neighbours, and all of them are filled.
    walledIn.board.Enemy(0, 0).Enemy(1, 0).Enemy(0, 1).Doodad(1, 1).Queen(6, 6);
    Case queenEnclosed{"the Queen enclosed", {}, "thug"};
    // The Queen's three neighbours hold a doodad, a wall and a powerup. The hold expected here
    // means that planning does not pass over a powerup either.
    queenEnclosed.board.Enemy(0, 0).Queen(6, 6).Doodad(5, 5).Wall(5, 6).Put(6, 5, "Powerup");
    Case noQueen{"no Queen on the board", {}, "thug"};
    noQueen.board.Enemy(0, 0);
    Case karen{"a class that stays put", {}, "karen"};
    karen.board.Enemy(0, 0).Queen(6, 6);
    Case noPattern{"a class without a pattern", {}, "duelist"};
    noPattern.board.Enemy(0, 0).Queen(6, 6);
    // Guard is left out because it gives nullopt, not its own tile, when nothing is in reach.
    for (const Case& c : {walledIn, queenEnclosed, noQueen, karen, noPattern})
        for (Personality p : {kAggressive, kAssassin})
            EXPECT_EQ(Decide(c.board, {0, 0}, c.unitClass, p), (Cell{0, 0})) << c.why;
}

TEST(EnemyAITest, EqualFirstStepsGoByTheClasssPatternOrder) {
    // (3,2) and (2,3) are equally good: the civilian lists (0,-1) before (-1,0), the spearman
    // the other way round.
    ViewBuilder board;
    board.Enemy(3, 3).Queen(1, 1);
    EXPECT_EQ(Decide(board, {3, 3}, "civilian", kAssassin), (Cell{3, 2}));
    EXPECT_EQ(Decide(board, {3, 3}, "spearman", kAssassin), (Cell{2, 3}));
}

TEST(EnemyAITest, TheSearchKeepsEveryNodeAsMadeAndOlderNodesWinTies) {
    // Boards where a search that let newer nodes win ties, or that re-parented a cell already
    // waiting in the open list when a shorter way to it turned up, would step elsewhere.
    struct Case {
        // In the first row (4,3) and (6,5) both lie two tiles from the Queen at (6,3), so the
        // order among equal nodes decides.
        const char* unitClass;
        Cell unit, queen;
        std::vector<Cell> doodads;
        Cell firstStep;
    } cases[] = {
        {"knight", {4, 5}, {6, 3}, {{0, 4}, {2, 1}}, {4, 3}},          // newer-wins would take (6,5)
        {"reaper", {6, 6}, {0, 3}, {{2, 2}, {2, 4}}, {4, 5}},          // re-parenting would take (5,4)
        {"knight", {0, 4}, {6, 6}, {{2, 2}, {4, 4}, {5, 6}}, {0, 6}},  // re-parenting would take (2,4)
    };
    for (const Case& c : cases) {
        ViewBuilder board;
        board.Enemy(c.unit.x, c.unit.y).Queen(c.queen.x, c.queen.y);
        for (Cell d : c.doodads)
            board.Doodad(d.x, d.y);
        EXPECT_EQ(Decide(board, c.unit, c.unitClass, kAssassin), c.firstStep) << c.unitClass;
    }
}

// Random crowded boards: every decision is the unit's own tile, a tile of its move list, or the
// first step of a planning move, so the action never receives a tile the class cannot reach.
TEST(EnemyAITest, EveryDecisionIsATileThePatternAllows) {
    const char* classes[] = {"thug",    "knight", "berserker", "spearman",
                             "dragoon", "reaper", "civilian",  "karen"};
    const char* tags[] = {"PlayerUnit", "EnemyUnit", "NeutralUnit", "Doodad", "Powerup"};
    // The fixed seed brings the same rounds back on the next run, so the round number in a failure
    // message is enough to find the board again.
    std::mt19937 random(7);
    auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 2000; ++round) {
        ViewBuilder board;
        for (int i = roll(20); i > 0; --i)
            board.Put(roll(7), roll(7), tags[roll(5)]);
        for (int i = roll(3); i > 0; --i)
            board.Water(roll(7), roll(7)).Wall(roll(7), roll(7));
        const Cell unit{roll(7), roll(7)};
        // The acting unit goes on last, since a random piece or the Queen may have drawn the same
        // tile.
        board.Queen(roll(7), roll(7)).Enemy(unit.x, unit.y);
        const char* unitClass = classes[roll(8)];
        const Personality p = static_cast<Personality>(roll(4));
        const std::optional<Cell> choice = Decide(board, unit, unitClass, p);
        // No action and a hold are allowed for any class, so only a real move is checked further.
        if (!choice || *choice == unit) continue;
        const MovePattern pattern = PatternOfClass(unitClass);
        // Both lists are needed. A spearman's strike at two tiles is not among his single planning
        // steps, while a knight's planning may go past a player unit in its way.
        const EnemyMoveList reach = MovesOfPattern(board, unit, pattern, false, true);
        const EnemyMoveList plan = MovesOfPattern(board, unit, pattern, true, false);
        const bool allowed = std::find(reach.begin(), reach.end(), *choice) != reach.end() ||
                             std::find(plan.begin(), plan.end(), *choice) != plan.end();
        EXPECT_TRUE(allowed) << "round " << round << ": " << unitClass << " at " << unit.x << "," << unit.y
                             << " chose " << choice->x << "," << choice->y;
    }
}

// The search as plainly written: every node kept, every pop expanded, no shortcuts.
Cell PlainAStarChoice(const BoardView& view, Cell unit, MovePattern pattern) {
    std::optional<Cell> queen;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (const PieceView* p = view.OccupantAt(x, y); p && p->tag == "Queen") queen = Cell{x, y};
    if (!queen) return unit;
    // The start node has cost 0 and parent -1, which marks the root when the path is traced back.
    // Parents are indexes into this list, so they stay valid as it grows.
    AStarNodes nodes{{0, CalcH(*queen, unit), -1, unit.x, unit.y}};
    std::vector<std::int32_t> open{0};
    std::vector<Cell> closed;
    while (!open.empty()) {
        // This is a position in the open list, not a node number, hence the lookup on the next
        // line and the erase by position below.
        const std::size_t at = LowestFScore(open, nodes);
        const std::int32_t current = open[at];
        const PieceView* there = view.OccupantAt(nodes[current].x, nodes[current].y);
        // The Queen ends the search when her node is taken from the open list, not when it is
        // first found, so a better-scored node still goes first.
        if (there && there->tag == "Queen") return FindNextMove(nodes, current);
        closed.push_back(nodes[current].tile());
        // Erasing keeps the remaining order, which matters because ties go to the earliest entry.
        // Moving the last entry into the gap would change the choice.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
        for (const AStarPath& n : GetAdjacentMoves(nodes, current, view, pattern, *queen)) {
            // Only closed tiles are skipped. A tile still waiting may be added again as a separate
            // node with its own parent, and the earlier node is left as it was.
            if (std::find(closed.begin(), closed.end(), n.tile()) != closed.end()) continue;
            // The list's size is the new node's index only until the node is appended, so this
            // line must come first.
            open.push_back(static_cast<std::int32_t>(nodes.size()));
            nodes.push_back(n);
        }
    }
    // The open list ran empty without meeting the Queen, so the unit stays where it is, as it does
    // when there is no Queen.
    return unit;
}

TEST(EnemyAITest, TheSearchDecidesExactlyAsThePlainSearch) {
    const char* classes[] = {"thug", "knight", "berserker", "spearman", "dragoon", "reaper", "civilian"};
    // PlayerUnit and Doodad are listed twice, giving each two chances in seven: one is walked over
    // in planning, the other blocks.
    const char* tags[] = {"PlayerUnit", "EnemyUnit",  "NeutralUnit", "Doodad",
                          "Powerup",    "PlayerUnit", "Doodad"};
    std::mt19937 random(11);
    auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 1500; ++round) {
        ViewBuilder board;
        for (int i = roll(24); i > 0; --i)
            board.Put(roll(7), roll(7), tags[roll(7)]);
        for (int i = roll(4); i > 0; --i)
            board.Wall(roll(7), roll(7));
        if (roll(4) == 0) board.Water(roll(7), roll(7));
        const Cell unit{roll(7), roll(7)};
        board.Queen(roll(7), roll(7)).Enemy(unit.x, unit.y);
        const MovePattern pattern = PatternOfClass(classes[roll(7)]);
        ASSERT_EQ(AStarChoice(board, unit, pattern), PlainAStarChoice(board, unit, pattern))
            << "round " << round;
    }
}

TEST(EnemyAITest, TheSearchPiecesScoreAndTraceAsTheWalkNeeds) {
    EXPECT_EQ(CalcH({0, 3}, {4, 1}), 6);
    // The first two numbers of a node are its cost so far and its estimate, then come parent, x
    // and y. The sums are 5, 5, 5 and 4, so in the list {0, 3} node 3 wins at position 1.
    AStarNodes nodes{{0, 5, -1, 3, 3}, {1, 4, 0, 3, 2}, {1, 4, 0, 2, 3}, {2, 2, 1, 2, 2}};
    EXPECT_EQ(LowestFScore({0, 1, 2}, nodes), 0u);
    EXPECT_EQ(LowestFScore({2, 1}, nodes), 0u);  // a tie: the earliest in the list
    EXPECT_EQ(LowestFScore({0, 3}, nodes), 1u);
    // Node 3 leads back to node 1, whose parent is the root, so the first step is node 1's tile
    // (3,2). Starting from node 1 itself gives the same tile.
    EXPECT_EQ(FindNextMove(nodes, 3), (Cell{3, 2}));
    EXPECT_EQ(FindNextMove(nodes, 1), (Cell{3, 2}));
}

}  // namespace
}  // namespace vl
