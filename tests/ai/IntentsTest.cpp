/*
 * Plays whole fights with random player choices and checks that the plan IntentsNow gives at the
 * start of an enemy phase matches the moves then made. Each test passes a seed and a board script
 * to PlayAndCompare, which runs the script in a SimSession and steps it frame by frame; an empty
 * script stands for a random Skirmish. The plan is kept across frames: enemies are compared with
 * it as their turns come, then the Queen's step uses it up. Tally adds up the comparisons over the
 * seeds, so a test fails if too few took place.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "board/SimpleBoard.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "turns/IntentsNow.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

// A random skirmish on the sandbox board: the Queen walking across, a few soldiers and a few
// enemies of every personality, and some obstacles.
std::string Skirmish(std::mt19937& rng) {
    static const char* kPlayers[] = {"knight",     "ranger",   "dragoon", "duelist",
                                     "inquisitor", "civilian", "priest"};
    static const char* kEnemies[] = {"thug",   "spearman",  "assassin", "reaper", "blackguard",
                                     "knight", "berserker", "behemoth", "ranger", "dragoon"};
    static const char* kPersonalities[] = {"Aggressive", "Aggressive", "Guard", "Assassin"};
    std::ostringstream s;
    s << "load Sandbox\nqueen 0 3\npath 1,3 2,3 3,3 4,3 5,3 6,3\n";
    bool taken[7][7] = {};
    for (int x = 0; x < 7; ++x)
        taken[x][3] = true;  // keep the road clear
    // Draws until it hits an untaken cell and marks it, so no two pieces share one. The loop ends
    // because each column range used below has at least 24 cells off the road, while only 9 pieces
    // are placed in all.
    auto freeCell = [&](int minX, int maxX) {
        for (;;) {
            const int x = std::uniform_int_distribution<int>(minX, maxX)(rng);
            const int y = std::uniform_int_distribution<int>(0, 6)(rng);
            if (taken[x][y]) continue;
            taken[x][y] = true;
            return std::to_string(x) + " " + std::to_string(y);
        }
    };
    // Both bounds of the distribution are inclusive, hence the - 1. An entry listed twice, such as
    // Aggressive, is twice as likely to come up.
    auto pick = [&](auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)];
    };
    // Since C++17 a << chain evaluates its operands left to right, so class, cell and strength are
    // drawn from rng in that order.
    for (int i = 0; i < 3; ++i)
        s << "put PlayerUnit " << pick(kPlayers) << " " << freeCell(0, 3)
          << " str=" << std::uniform_int_distribution<int>(2, 6)(rng) << "\n";
    for (int i = 0; i < 4; ++i)
        s << "put EnemyUnit " << pick(kEnemies) << " " << freeCell(3, 6)
          << " str=" << std::uniform_int_distribution<int>(1, 5)(rng)
          << " personality=" << pick(kPersonalities) << "\n";
    for (int i = 0; i < 2; ++i)
        s << "doodad " << freeCell(1, 5) << (i ? " short" : " tall") << "\n";
    return s.str();
}

// Empty when the action belongs to another unit or to none, or has no target tile. PlayAndCompare
// clears Actor before each idle frame, so a match means the unit became the actor during that
// frame.
std::optional<Cell> TargetOf(const UnitAction& action, const UnitScript& unit) {
    if (action.Actor.Get() != &unit || !action.targetTile) return std::nullopt;
    return SimpleBoard::CellOf(*action.targetTile);
}

struct Tally {
    int enemyTurns = 0, attacks = 0, queenSteps = 0;
};

// Plays the skirmish with random player choices. At the start of every enemy phase the intents
// are asked; each enemy's actual choice and the Queen's step must be the ones they showed.
void PlayAndCompare(unsigned seed, const std::string& board, Tally& tally) {
    // One generator serves both the random board and the player's choices, so changing the number
    // of draws in Skirmish also changes the choices that follow.
    std::mt19937 rng(seed);
    SimSession session(SimSession::Options{});
    std::istringstream script(board.empty() ? Skirmish(rng) : board);
    std::ostringstream out;
    ASSERT_TRUE(session.RunScript(script, out)) << out.str();
    Engine& engine = session.engine();
    GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    UnitAction* action = engine.scene().FindObjectOfType<UnitAction>();
    ASSERT_TRUE(gm && action);
    gm->IsPaused = false;
    const std::string sceneName = engine.scene().Name();
    std::optional<IntentPlan> plan;
    for (int frame = 0; frame < 20000 && engine.scene().Name() == sceneName && !gm->IsPaused; ++frame) {
        if (gm->WaitingOnPlayer && gm->IsIdle()) {
            std::vector<TileScript*> offered;
            for (auto& column : gm->Board->Tiles)
                for (auto& tile : column)
                    if (tile && tile->IsSelectable) offered.push_back(tile.Get());
            // With nothing offered, size() - 1 below would wrap around to a huge index.
            ASSERT_FALSE(offered.empty());
            gm->UnitSelectTile(
                *offered[std::uniform_int_distribution<std::size_t>(0, offered.size() - 1)(rng)]);
        }
        const bool idle = gm->IsIdle();
        // The plan is taken before the first enemy moves and not renewed between enemies, so the
        // intent of a later enemy must already allow for what the earlier ones do.
        if (idle && gm->WhoseTurn == "enemy" && gm->curUnitInd == -1) plan = IntentsNow(*gm);
        // The frame can change both the phase and the index, so they are read beforehand to tell
        // afterwards whose step it was.
        const std::string phase = gm->WhoseTurn;
        const int before = gm->curUnitInd;
        if (idle) action->Actor = nullptr;
        session.RunFrame();
        if (!idle || !plan) continue;
        // An index that changed within the enemy phase means this frame began another enemy's
        // turn, and currentUnit is that enemy.
        if (phase == "enemy" && gm->WhoseTurn == "enemy" && gm->curUnitInd != before) {
            const UnitScript* unit = gm->currentUnit.Get();
            ASSERT_NE(unit, nullptr);
            const EnemyIntent* intent = nullptr;
            for (const EnemyIntent& e : plan->enemies)
                if (e.unit == unit->objectRef().Id()) intent = &e;
            ASSERT_NE(intent, nullptr) << "seed " << seed << " frame " << frame;
            EXPECT_EQ(TargetOf(*action, *unit), intent->tile) << "seed " << seed << " frame " << frame;
            ++tally.enemyTurns;
            if (intent->kind == IntentKind::Attack) ++tally.attacks;
        } else if (phase == "queen" && before == -1 && !plan->mapLost) {
            const UnitScript* queen = gm->Queen.Get();
            ASSERT_NE(queen, nullptr);
            const std::optional<Cell> step = TargetOf(*action, *queen);
            // No planned steps means she must not act, holding means an action aimed at her own
            // tile, and otherwise the target must be the first planned cell.
            if (plan->queen.empty()) {
                EXPECT_EQ(step, std::nullopt) << "seed " << seed;
            } else if (plan->queenHolds) {
                EXPECT_EQ(step, gm->Board->CellOf(*gm->Board->TileFromPiece(queen->objectRef())))
                    << "seed " << seed;
            } else {
                EXPECT_EQ(step, plan->queen.front().tile) << "seed " << seed << " frame " << frame;
            }
            ++tally.queenSteps;
            // Comparisons resume once the next enemy phase brings a new plan.
            plan.reset();
        }
        // EXPECT failures do not leave the function, so it stops here before one wrong move causes
        // a string of further mismatches.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(IntentsTest, EveryIntentIsTheMoveTheEnemyMakesInTheNextEnemyPhase) {
    Tally tally;
    for (unsigned seed = 1; seed <= 40 && !::testing::Test::HasFailure(); ++seed)
        PlayAndCompare(seed, "", tally);
    // The skirmishes must have put the planning through real fights, not only walks.
    EXPECT_GT(tally.enemyTurns, 200);
    EXPECT_GT(tally.attacks, 20);
    EXPECT_GT(tally.queenSteps, 50);
}

TEST(IntentsTest, OnGeneratedAdventureMapsTooEveryIntentIsTheMoveMade) {
    Tally tally;
    for (unsigned seed = 1; seed <= 30 && !::testing::Test::HasFailure(); ++seed) {
        // MapNum runs from 1 to 9: seed 8 gives 9 and seed 9 gives 1 again. The map's own seed is
        // a multiple of 7919, so seed 2 gives 15838.
        const std::string map =
            "new-game\nset-player {\"GameType\": 1, \"MapNum\": " + std::to_string(1 + seed % 9) +
            ", \"Seed\": " + std::to_string(seed * 7919) +
            ", \"Vorlans\": [{\"Class\": \"ranger\", \"Power\": 4}, {\"Class\": \"knight\", "
            "\"Power\": 4}, {\"Class\": \"knight\", \"Power\": 4}]}\nload RandLevel\n";
        PlayAndCompare(seed, map, tally);
    }
    // Game::current is static and would outlive this test. The reset is reached even after a
    // failed run, because a fatal assertion in PlayAndCompare returns only from that function.
    Game::current.reset();
    EXPECT_GT(tally.enemyTurns, 100);
    EXPECT_GT(tally.queenSteps, 30);
}

}  // namespace
}  // namespace vl
