// The intents planner on a bare view: what it plays out between one enemy and the next, and the
// Queen's timeline after them.
#include <gtest/gtest.h>

#include "BoardViewBuilder.hpp"
#include "rules/Intents.hpp"

namespace vl::test {
namespace {

struct Board {
    ViewBuilder view;
    std::vector<ActingEnemy> enemies;
    std::uint32_t next = 1;

    ObjectId Place(int x, int y, const std::string& tag, const std::string& unitClass, int str, int maxStr,
                   std::vector<std::string> statuses = {}) {
        view.Put(x, y, tag, unitClass);
        PieceView& p = view.Piece(x, y);
        p.id = {next++, 1};
        p.Str = str;
        p.MaxStr = maxStr;
        p.Statuses = std::move(statuses);
        if (tag == "EnemyUnit") {
            p.personality = Personality::Aggressive;
            enemies.push_back({p.id, {static_cast<float>(x), static_cast<float>(y)}});
        }
        return p.id;
    }
};

// A rest heals two, but never past the unit's own strength: a thug resting at full strength
// strikes with 2, so the knight it hits survives, is pushed, and the next thug goes for it.
TEST(PlanIntents, ARestHealsNoFurtherThanTheStrengthLimit) {
    Board b;
    b.Place(0, 0, "Queen", "queen", 1, 1);
    b.Place(3, 3, "EnemyUnit", "thug", 2, 2, {"rest"});
    b.Place(3, 4, "PlayerUnit", "knight", 2, 2);
    b.Place(4, 6, "EnemyUnit", "thug", 2, 2);
    const IntentPlan plan = PlanIntents(b.view, b.enemies, {});
    ASSERT_EQ(plan.enemies.size(), 2u);
    EXPECT_EQ(plan.enemies[0].kind, IntentKind::Attack);
    EXPECT_EQ(plan.enemies[1].kind, IntentKind::Attack);
    EXPECT_EQ(plan.enemies[1].tile, (Cell{3, 5}));
}

// Once an enemy reaches the Queen the map is lost at once: nobody after it acts and she walks
// no further.
TEST(PlanIntents, NothingIsPlannedAfterTheQueenFalls) {
    Board b;
    b.Place(3, 3, "Queen", "queen", 1, 1);
    b.Place(3, 4, "EnemyUnit", "thug", 2, 2);
    b.Place(6, 6, "EnemyUnit", "thug", 2, 2);
    const std::vector<Cell> path = {{3, 2}, {3, 1}};
    const IntentPlan plan = PlanIntents(b.view, b.enemies, path);
    ASSERT_EQ(plan.enemies.size(), 1u);
    EXPECT_EQ(plan.enemies[0].kind, IntentKind::AttackQueen);
    EXPECT_TRUE(plan.mapLost);
    EXPECT_TRUE(plan.queen.empty());
}

// The Queen's steps are numbered from the coming Queen phase; one she must wait first starts at 2.
TEST(PlanIntents, TheQueensStepsCountFromHerFirstWalkingTurn) {
    for (const bool blocked : {false, true}) {
        Board b;
        b.Place(0, 0, "Queen", "queen", 1, 1);
        if (blocked) b.view.Put(0, 1, "EnemyUnit", "thug");  // stands there, not acting this phase
        const std::vector<Cell> path = {{0, 1}, {0, 2}, {0, 3}};
        const IntentPlan plan = PlanIntents(b.view, b.enemies, path);
        EXPECT_EQ(plan.queenHolds, blocked);
        ASSERT_EQ(plan.queen.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(plan.queen[i].tile, path[i]);
            EXPECT_EQ(plan.queen[i].turn, static_cast<int>(i) + (blocked ? 2 : 1)) << blocked;
        }
    }
}

}  // namespace
}  // namespace vl::test
