// Trigger tiles: when they fire, how they hold the game, and how they run their steps.
#include "events/Effects.hpp"
#include "events/EventFixture.hpp"
#include "platform/draw/SpriteRenderer.hpp"

namespace vl::test {
namespace {

// The long delay step keeps the trigger alive and holding through the whole test. One entry in
// WaitingOn at the end shows both that it has not let go and that it was not added a second time.
TEST_F(EventTest, AnOccupantAlreadyOnTheTileFiresOnceAndAStayingUnitNeverAgain) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 2, 2);
    TrapScript& trap = Trigger(2, 2);
    Step<DelayTrap>(trap).DelayTime = 10;
    Frames(1);
    EXPECT_TRUE(trap.Activated);
    EXPECT_TRUE(Holding(trap));
    // Off and back on: a new occupant change, but a trigger that has fired stays as it is.
    MoveTo(knight, 3, 3);
    Frames(1);
    MoveTo(knight, 2, 2);
    Frames(1);
    EXPECT_EQ(gm->WaitingOn.size(), 1u);
}

// The first trigger differs from the Thug's tag in letter case alone, the second asks for another
// side than the Knight's. Neither may fire nor hold the game.
TEST_F(EventTest, OnlyTheExactTagFires) {
    Put("Prefabs/Enemies/Thug", 2, 2);
    Put("Prefabs/Units/Knight", 4, 4);
    TrapScript& enemyOnly = Trigger(2, 2, "enemyunit");
    TrapScript& playerOnly = Trigger(4, 4, "EnemyUnit");
    Frames(2);
    EXPECT_FALSE(enemyOnly.Activated);
    EXPECT_FALSE(playerOnly.Activated);
    EXPECT_TRUE(gm->WaitingOn.empty());
}

// A roster size with the two bounds of a trigger, and whether the trigger is still there after its
// first frame.
struct RosterCase {
    int roster;  // -1: no current game
    int lessThan, moreThan;
    bool stays;
};

// Both bounds are strict. Three soldiers fail "less than 3" and pass "less than 4"; they fail
// "more than 3" and pass "more than 2". The empty roster stays although 0 is not more than 5, and
// the row without a game stays although its bounds of 0 and 100 admit no number.
TEST_F(EventTest, TheRosterDecidesWhichTriggersTheMapKeeps) {
    const RosterCase cases[] = {
        {-1, 0, 100, true},  // without a game both tests are skipped
        {0, 100, 5, true},   // an empty roster is exempt from the lower bound
        {3, 3, 0, false},   {3, 4, 0, true}, {3, 100, 3, false}, {3, 100, 2, true}, {100, 100, 0, false},
    };
    for (const RosterCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "roster " << c.roster << " < " << c.lessThan << ", > " << c.moreThan);
        Game::current.reset();
        if (c.roster >= 0) {
            Game::Create();
            for (int i = 0; i < c.roster; ++i)
                Game::current->player.AddVorlans("knight", 3);
        }
        TrapScript& trap = Trigger(0, 0);
        trap.TrigIfMenLessThan = c.lessThan;
        trap.TrigIfMenMoreThan = c.moreThan;
        // A trigger that fails its test destroys its own object, after which the component must
        // not be touched. The object reference can still be asked whether it is empty.
        ObjectRef o = trap.objectRef();
        Frames(1);
        EXPECT_EQ(static_cast<bool>(o), c.stays);
        // A trigger that stayed is removed by hand, so that the next row starts without one on the
        // same cell.
        if (o) engine->scene().Destroy(o);
        Frames(1);
    }
}

// The roster is tested twice, at the trigger's start and again when a unit arrives. A failure at
// the start removes the trigger; a failure on arrival leaves it in place.
TEST_F(EventTest, ARosterGrownTooLargeLeavesTheTriggerArmedUntilTheNextArrival) {
    Game::Create();
    TrapScript& trap = Trigger(2, 2);
    trap.TrigIfMenLessThan = 2;
    Frames(1);  // started with an empty roster: kept
    // Two soldiers against a bound of 2: since 2 is not less than 2, the Knight's arrival does not
    // fire the trigger.
    Game::current->player.AddVorlans("knight", 3);
    Game::current->player.AddVorlans("ranger", 3);
    UnitScript& knight = Put("Prefabs/Units/Knight", 2, 2);
    Frames(1);
    EXPECT_FALSE(trap.Activated);
    Game::current->player.ClearVorlans();
    Frames(1);  // the same occupant: nothing new to see
    EXPECT_FALSE(trap.Activated);
    MoveTo(knight, 3, 3);
    // This frame runs with the tile empty, so the Knight's return counts as a new arrival and not
    // as the occupant already seen.
    Frames(1);
    MoveTo(knight, 2, 2);
    Frames(1);
    EXPECT_TRUE(trap.Activated);
}

// The test holds an object reference instead of the component, because a trigger without steps
// destroys itself as soon as it is done.
TEST_F(EventTest, AnEmptyTriggerLetsGoAndVanishesOnceNoUnitActionRuns) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 1, 1);
    ObjectRef trap = Trigger(2, 1).objectRef();
    gm->unitAction->Begin(knight, Tile(2, 1));
    while (!gm->unitAction->IsComplete) {
        ASSERT_TRUE(trap);  // it waits for the move that fired it
        Frames(1);
    }
    // The move is complete here, and the trigger needs one more frame to let go and disappear.
    Frames(1);
    EXPECT_TRUE(Gone(trap));
    EXPECT_TRUE(gm->WaitingOn.empty());
}

// By frame: the first fires the trigger, the second runs the first step, the third drops the child
// without an effect, the fourth runs the second step, and the fifth removes the trigger. The camp
// flags on two different tiles show which steps have run.
TEST_F(EventTest, InstantStepsRunOneFrameApartAndAChildWithoutAnEffectIsPassedOver) {
    Put("Prefabs/Units/Knight", 2, 2);
    TrapScript& trap = Trigger(2, 2);
    auto& first = Step<AlterTileTrap>(trap);
    first.tiles = {&Tile(0, 0)};
    first.IsCamp = true;
    engine->scene().CreateObject("Note", trap.objectRef());  // no effect
    auto& second = Step<AlterTileTrap>(trap);
    second.tiles = {&Tile(0, 1)};
    second.IsCamp = true;
    ObjectRef o = trap.objectRef();
    Frames(1);  // fires
    Frames(1);
    EXPECT_TRUE(Tile(0, 0).IsCamp);
    EXPECT_FALSE(Tile(0, 1).IsCamp);
    Frames(1);  // the empty child goes
    EXPECT_FALSE(Tile(0, 1).IsCamp);
    Frames(1);
    EXPECT_TRUE(Tile(0, 1).IsCamp);
    Frames(1);
    EXPECT_TRUE(Gone(o));
    EXPECT_TRUE(gm->WaitingOn.empty());
}

// The tile change after the spawn is the probe: its camp flag must stay false as long as the new
// unit is still walking.
TEST_F(EventTest, ASpawnHoldsTheNextStepUntilTheNewUnitHasArrived) {
    Put("Prefabs/Units/Knight", 2, 2);
    TrapScript& trap = Trigger(2, 2);
    auto& spawn = Step<SpawnTrap>(trap);
    spawn.PrefabUnit = engine->resources().Template("Prefabs/Units/Ranger");
    spawn.SpawnTile = &Tile(4, 4);
    // A world position, not a tile: the Ranger appears two cells away from its goal (4, 4) and has
    // to walk there.
    spawn.StartPoint = BoardToWorld({4, 6});
    spawn.Power = 6;
    auto& after = Step<AlterTileTrap>(trap);
    after.tiles = {&Tile(0, 0)};
    after.IsCamp = true;
    // One frame to fire and one to start the spawn step, after which the unit exists but has not
    // arrived.
    Frames(2);
    ASSERT_TRUE(spawn.unit);
    UnitScript& ranger = *spawn.unit;
    EXPECT_EQ(ranger.Str, 6);
    EXPECT_EQ(ranger.MaxStr, 6);
    EXPECT_EQ(gm->PlayerUnits.back(), &ranger);
    while (!gm->unitAction->IsComplete) {
        EXPECT_FALSE(Tile(0, 0).IsCamp);
        Frames(1);
    }
    EXPECT_EQ(Tile(4, 4).Occupant, ranger.objectRef());
    // Leaves room for the spawn step to finish and the next one to run; the exact frame is not
    // tested here.
    Frames(3);
    EXPECT_TRUE(Tile(0, 0).IsCamp);
}

// A WaterTrap works without child steps. It takes hold of the game in the first frame, floods and
// lets go in the second, and its object is gone after the third.
TEST_F(EventTest, AWaterTrapUnderAStartingUnitFloodsInTheSecondFrame) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 3, 3);
    ObjectRef o = engine->scene().CreateObject("Water");
    auto& water = o->AddComponent<WaterTrap>();
    water.GM = gm;
    water.Tile = &Tile(3, 3);
    const Sprite* waterSprite = engine->resources().SpriteByPath("Tiles/WaterTiles:0");
    water.WaterSprite = waterSprite;
    Frames(1);
    EXPECT_TRUE(Holding(water));
    EXPECT_TRUE(Tile(3, 3).IsWalkable);
    Frames(1);
    EXPECT_FALSE(Tile(3, 3).IsWalkable);
    EXPECT_TRUE(Tile(3, 3).IsWater);
    EXPECT_EQ(Tile(3, 3).object().GetComponent<SpriteRenderer>()->sprite, waterSprite);
    // At the moment of the flood the Knight is already in its drowning pose, yet it keeps its
    // strength and still occupies the tile.
    EXPECT_EQ(knight.LastPose, "drown");
    EXPECT_EQ(knight.Str, 3);
    EXPECT_EQ(Tile(3, 3).Occupant, knight.objectRef());
    EXPECT_TRUE(gm->WaitingOn.empty());
    Frames(1);
    EXPECT_TRUE(Gone(o));
}

}  // namespace
}  // namespace vl::test
