// The autoplay bot: a short soak of generated maps, and the invariant checks catching faults
// planted on a real map.
#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "sim/Autoplay.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

// Every call builds its own MemoryStorage, so two engines made here do not share stored data.
std::unique_ptr<Engine> QuietEngine() {
    EngineOptions options;
    options.storage = std::make_unique<MemoryStorage>();
    options.registerComponents = RegisterGameComponents;
    return std::make_unique<Engine>(std::move(options));
}

TEST(AutoplayTest, AShortSoakPlaysMapAfterMapWithoutABrokenRule) {
    int maps = 0, wins = 0;
    for (std::int32_t seed = 1; seed <= 8; ++seed) {
        auto engine = QuietEngine();
        Autoplay bot(*engine, {}, seed);
        ASSERT_TRUE(bot.StartRun(seed));
        for (int m = 0; m < 6; ++m) {
            const MapResult r = bot.PlayMap();
            ++maps;
            ASSERT_FALSE(r.Failed()) << "seed " << seed << " map " << r.map << ": " << r.outcome << ": "
                                     << r.detail;
            ASSERT_TRUE(r.outcome == "won" || r.outcome == "lost") << r.outcome << " " << r.detail;
            EXPECT_GT(r.turns, 0);
            // A lost map is a valid outcome but ends the run, so the eight seeds play 48 maps at
            // most and often may play fewer.
            if (r.outcome != "won") break;
            ++wins;
            // A won map leads to the next one of the same run, with the survivors.
            ASSERT_TRUE(Game::current);
            EXPECT_EQ(Game::current->player.MapNum, r.map + 1);
            // Every fifth map number is a town: winning map 4 leaves MapNum at 5, and 5 % 5 == 0
            // expects RandTown, while winning map 5 leads to 6 and a RandLevel.
            EXPECT_EQ(engine->scene().Name(),
                      Game::current->player.MapNum % 5 == 0 ? "RandTown" : "RandLevel");
        }
        // Game::current is global and outlives the engine of this pass, so it is cleared before
        // the next seed, while the engine still exists.
        Game::current.reset();
    }
    EXPECT_GT(wins, 0) << "the bot should win some of " << maps << " maps";
}

TEST(AutoplayTest, RunsStartedDeepInTheAdventureMeetItsBossesAndTowns) {
    // 14 % 5 is 4, so that run opens on a level; 25 % 5 is 0, so the other opens in a town.
    for (std::int32_t start : {14, 25}) {
        auto engine = QuietEngine();
        Autoplay bot(*engine, {}, start);
        ASSERT_TRUE(bot.StartRun(3, start));
        EXPECT_EQ(engine->scene().Name(), start % 5 == 0 ? "RandTown" : "RandLevel");
        const MapResult r = bot.PlayMap();
        EXPECT_EQ(r.map, start);
        EXPECT_FALSE(r.Failed()) << r.outcome << ": " << r.detail;
        Game::current.reset();
    }
}

// Gives each test its own engine and a started map that already passes CheckInvariants. A test
// then plants one fault at a time and expects a report that is not empty.
class InvariantTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = QuietEngine();
    GameMaster* gm = nullptr;

    void SetUp() override {
        Autoplay bot(*engine, {}, 1);
        // With a single argument, 21 is the seed and not the starting map, which is the second
        // argument in the test above.
        ASSERT_TRUE(bot.StartRun(21));
        engine->Step(0.1f);
        gm = engine->scene().FindObjectOfType<GameMaster>();
        ASSERT_TRUE(gm);
        // An empty string means that no rule is broken. Without this baseline, a fault already on
        // the map could make the tests below pass for the wrong reason.
        ASSERT_EQ(Autoplay::CheckInvariants(*engine), "") << "a fresh map keeps the rules";
    }
    // Runs before the engine member is destroyed, so the game is released first.
    void TearDown() override { Game::current.reset(); }
    UnitScript& Soldier(std::size_t i) { return *gm->PlayerUnits.at(i); }
};

TEST_F(InvariantTest, StrengthOutsideOneToMaxIsCaught) {
    Soldier(0).Str = Soldier(0).MaxStr + 1;
    EXPECT_NE(Autoplay::CheckInvariants(*engine).find("strength"), std::string::npos);
    // Overwrites the excess strength above, so the lower bound is tested alone.
    Soldier(0).Str = 0;  // a unit at no strength that never dies
    EXPECT_NE(Autoplay::CheckInvariants(*engine).find("strength"), std::string::npos);
}

TEST_F(InvariantTest, TwoPiecesOnOneCellAreCaught) {
    // Moves the object directly instead of asking the board to move the piece.
    Soldier(1).object().SetPosition(Soldier(0).object().Position());
    EXPECT_NE(Autoplay::CheckInvariants(*engine), "");
}

TEST_F(InvariantTest, AUnitRecordedOnTwoTilesIsCaught) {
    SimpleBoard& board = *gm->Board;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (TileScript* t = board.Tiles[x][y].Get(); t && !t->Occupant) {
                // The soldier's own tile is not cleared, so two tiles now name the same unit. One
                // such tile is enough, hence the return; FAIL is reached only when the board has
                // no free tile.
                t->Occupant = Soldier(0).objectRef();
                EXPECT_NE(Autoplay::CheckInvariants(*engine), "");
                return;
            }
    FAIL() << "no free tile";
}

TEST_F(InvariantTest, AUnitNoTileRecordsIsCaught) {
    // The reverse fault: the soldier is taken off the board's records but not out of PlayerUnits.
    gm->Board->RemovePieceFromBoard(Soldier(2).objectRef());
    EXPECT_NE(Autoplay::CheckInvariants(*engine).find("no tile records it"), std::string::npos);
}

}  // namespace
}  // namespace vl
