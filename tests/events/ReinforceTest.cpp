// Reinforcements: the marker's place, its count through the turn cycle, and the arrival.
#include "events/EventFixture.hpp"
#include "events/ReinforceSpawn.hpp"
#include "platform/draw/SpriteRenderer.hpp"

namespace vl::test {
namespace {

// Sets up reinforcements by running a ReinforceTrap directly and then drives the marker it leaves,
// either through the turn cycle or by calling Tick.
class ReinforceTest : public EventTest {
protected:
    ReinforceSpawn& Announce(int bx, int by, const std::string& direction, int turns,
                             const std::string& tag = "EnemyUnit", const std::string& unitClass = "thug") {
        // Fills in the trap by hand as a script step would, with a fixed strength of 4, and begins
        // it. The trap is complete at once: the step does not wait for the unit, and the marker
        // does the counting. One frame passes before the newest entry of the GameMaster's list is
        // returned.
        auto& trap = engine->scene().CreateObject("Step")->AddComponent<ReinforceTrap>();
        trap.ReinforcePrefab = engine->resources().Template("Prefabs/Events/ReinforceMarker");
        trap.AmbushTile = &Tile(bx, by);
        trap.Direction = direction;
        trap.NumOfTurns = turns;
        trap.UnitTag = tag;
        trap.UnitClass = unitClass;
        trap.Power = 4;
        trap.BeginTrap({gm, nullptr});
        EXPECT_TRUE(trap.TrapComplete());
        Frames(1);
        return dynamic_cast<ReinforceSpawn&>(*gm->ReinforceSpawns.back());
    }
    // One whole cycle of phases from the player's: the marker counts when the Queen's turn ends.
    void Cycle() {
        // The game must be in the player's phase on entry. The list names the phase after each
        // EndTurn, so the Queen's turn ends in the third step and the marker counts once in a
        // cycle.
        for (const char* phase : {"enemy", "queen", "neutral", "player"}) {
            gm->EndTurn();
            EXPECT_EQ(gm->WhoseTurn, phase);
        }
    }
    UnitScript* Arrive(ReinforceSpawn& marker) {
        // Gives up after 300 frames, so a unit that gets stuck fails the checks that follow
        // instead of hanging the test.
        for (int i = 0; i < 300 && marker.Arriving(); ++i)
            Frames(1);
        return marker.unit.Get();
    }
};

// The offsets are world units from the tile's centre. The marker and the unit's start lie on the
// same side, the unit further out.
struct SideCase {
    const char* direction;
    Vec2 markerOffset, unitOffset;
    Vec3 scale;
};

TEST_F(ReinforceTest, TheSideOfArrivalPlacesAndMirrorsTheMarkerAndTheUnitsStart) {
    // The scale is mirrored on an axis where the offset is negative: S has both negative and gives
    // (-1, -1, 1). The last case is a lower-case "n", which matches no side and leaves everything
    // unmoved.
    const SideCase cases[] = {
        {"N", {0.3f, 0.15f}, {0.5f, 0.25f}, {1, 1, 1}},
        {"S", {-0.3f, -0.15f}, {-0.5f, -0.25f}, {-1, -1, 1}},
        {"W", {-0.3f, 0.15f}, {-0.5f, 0.25f}, {-1, 1, 1}},
        {"E", {0.3f, -0.15f}, {0.5f, -0.25f}, {1, -1, 1}},
        {"n", {0, 0}, {0, 0}, {1, 1, 1}},
    };
    const Vec2 tile = BoardToWorld({3, 3});
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.direction);
        ReinforceSpawn& marker = Announce(3, 3, c.direction, 1);
        const Vec2 at = marker.object().Position().xy();
        EXPECT_NEAR(at.x, tile.x + c.markerOffset.x, 1e-5);
        EXPECT_NEAR(at.y, tile.y + c.markerOffset.y, 1e-5);
        EXPECT_EQ(marker.object().LocalScale(), c.scale);
        // The count is 1, so this one call takes it to 0 and brings the unit, without a turn
        // cycle.
        marker.Tick(*gm);
        ASSERT_TRUE(marker.unit);
        const Vec2 start = marker.unit->object().Position().xy();
        EXPECT_NEAR(start.x, tile.x + c.unitOffset.x, 1e-5);
        EXPECT_NEAR(start.y, tile.y + c.unitOffset.y, 1e-5);
        Arrive(marker);
        // All cases share the tile [3, 3]. A unit left there would block the next one, which is of
        // the same side, so it is taken out of both the scene and the board.
        engine->scene().Destroy(marker.unit.Object());
        board->RemovePieceFromBoard(marker.unit.Object());
        Frames(1);
    }
}

TEST_F(ReinforceTest, TheCountFallsWhenTheQueensTurnEndsAndTheUnitWalksOnWhileTheGameWaits) {
    ReinforceSpawn& marker = Announce(3, 3, "N", 2);
    EXPECT_TRUE(gm->WaitingOn.empty());  // counting does not hold the game
    gm->EndTurn();                       // player to enemy
    gm->EndTurn();                       // enemy to queen
    EXPECT_EQ(marker.NumOfTurns, 2);
    gm->EndTurn();  // queen to neutral
    EXPECT_EQ(marker.NumOfTurns, 1);
    EXPECT_FALSE(marker.unit);
    // Neutral to player, so that Cycle starts from the phase it expects. The Queen's turn ends
    // once more in that cycle and takes the count from 1 to 0.
    gm->EndTurn();
    Cycle();
    ASSERT_TRUE(marker.unit);
    UnitScript& unit = *marker.unit;
    EXPECT_TRUE(Holding(marker));
    // The marker is hidden as soon as its unit is on the way.
    EXPECT_EQ(marker.myRenderer->color.a, 0);
    EXPECT_EQ(unit.object().Tag(), "EnemyUnit");
    EXPECT_EQ(gm->EnemyUnits.back(), &unit);
    EXPECT_EQ(unit.Str, 4);
    EXPECT_FALSE(Tile(3, 3).Occupant);  // not on the board until it arrives
    Arrive(marker);
    EXPECT_EQ(Tile(3, 3).Occupant, unit.objectRef());
    EXPECT_TRUE(gm->WaitingOn.empty());
    EXPECT_TRUE(marker.Ended());
    // Ended for good: later counts go below zero and bring nobody.
    Cycle();
    // It was 0 at the arrival, and one more cycle makes it -1.
    EXPECT_EQ(marker.NumOfTurns, -1);
}

TEST_F(ReinforceTest, ACountOfZeroNeverBringsAUnit) {
    ReinforceSpawn& marker = Announce(2, 2, "S", 0);
    Cycle();
    // The unit comes when the count falls to 0. Starting from 0, the first fall already gives -1,
    // so that moment is missed.
    EXPECT_EQ(marker.NumOfTurns, -1);
    EXPECT_FALSE(marker.unit);
}

TEST_F(ReinforceTest, TheMarkerBlinksEveryHalfSecondWhileItCounts) {
    ReinforceSpawn& marker = Announce(2, 2, "W", 2);
    EXPECT_EQ(marker.myRenderer->color.a, 1);
    // Thirty frames make the half second.
    Frames(30);
    EXPECT_EQ(marker.myRenderer->color.a, 0);
    Frames(30);
    EXPECT_EQ(marker.myRenderer->color.a, 1);
}

TEST_F(ReinforceTest, ItsOwnSideOnTheTileLosesTheReinforcementAndTheOtherSideIsAttacked) {
    // A thug is an enemy, the side that Announce gives by default, so the newcomer finds its own
    // side on the tile.
    Put("Prefabs/Enemies/Thug", 3, 3);
    ReinforceSpawn& blocked = Announce(3, 3, "N", 1);
    blocked.Tick(*gm);
    ObjectRef lost = blocked.unit.Object();
    Frames(1);
    EXPECT_TRUE(blocked.Ended());
    EXPECT_TRUE(LogHas(*engine, "Unit was blocked."));
    // The lost unit is gone only after this second frame, when the reference to it turns false.
    Frames(1);
    EXPECT_FALSE(lost);
    EXPECT_TRUE(gm->WaitingOn.empty());

    Put("Prefabs/Units/Knight", 5, 5);
    UnitScript& walker = Put("Prefabs/Units/Knight", 0, 0);
    ReinforceSpawn& attack = Announce(5, 5, "E", 1);
    gm->unitAction->Begin(walker, Tile(0, 1));  // an action already running is waited for
    attack.Tick(*gm);
    ObjectRef attacker = attack.unit.Object();
    Frames(1);
    EXPECT_FALSE(attack.Ended());
    while (!attack.Ended()) {
        // Checked on each frame of the wait: as long as the attack has not begun, the running
        // action must be the knight's walk.
        EXPECT_FALSE(gm->unitAction->IsComplete);            // the walk it waits for
        EXPECT_EQ(board->TileFromPiece(attacker), nullptr);  // never on the board before its attack
        Frames(1);
    }
    EXPECT_EQ(walker.object().Position().xy(), BoardToWorld({0, 1}));
    // The walk is over, as the walker's position shows, so an action that is still incomplete is
    // the attack that followed it.
    EXPECT_FALSE(gm->unitAction->IsComplete);  // the attack is playing
    EXPECT_TRUE(gm->WaitingOn.empty());
}

TEST_F(ReinforceTest, APlayerReinforcementJoinsThePlayersListInTheClassItWasGiven) {
    ReinforceSpawn& marker = Announce(1, 1, "N", 1, "PlayerUnit", "Dragoon");
    marker.Tick(*gm);
    Frames(1);
    ASSERT_TRUE(marker.unit);
    EXPECT_EQ(gm->PlayerUnits.back(), marker.unit);
    // The class was given as "Dragoon" and is kept in lower case.
    EXPECT_EQ(marker.unit->unitClass, "dragoon");
    EXPECT_TRUE(marker.unit->HasStatus("warhorn"));
    EXPECT_EQ(marker.unit->spriteSheet, engine->resources().Sheet("Pieces/dragoonSheet"));

    ReinforceSpawn& neutral = Announce(4, 1, "N", 1, "NeutralUnit");
    // Taken before the tick that brings the unit: a neutral one must join neither list.
    const std::size_t players = gm->PlayerUnits.size(), enemies = gm->EnemyUnits.size();
    neutral.Tick(*gm);
    EXPECT_EQ(gm->PlayerUnits.size(), players);
    EXPECT_EQ(gm->EnemyUnits.size(), enemies);
}

}  // namespace
}  // namespace vl::test
