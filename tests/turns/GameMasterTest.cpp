/*
 * Drives the turn cycle on a small board frame by frame and checks phase order, taps, turn lists,
 * the conditions that hold the cycle, reinforcements and the finish button. A test fills the
 * placements and then calls Begin, which builds the scene and runs its first frame, so the first
 * turn is already under way when Begin returns. From there, tests step frames, tap tiles through
 * the camera or call the turn master directly, then read its phase and the board. On an empty
 * board a full cycle takes five frames, two of them in the queen's phase; several loop limits rest
 * on that.
 */
#include <gtest/gtest.h>

#include "BoardFixture.hpp"
#include "ai/QueenAI.hpp"
#include "events/ReinforceSpawn.hpp"
#include "mapgen/RandLevelGenerator.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "presentation/LevelLoader.hpp"
#include "state/Game.hpp"
#include "turns/ArrowScript.hpp"
#include "turns/GameMaster.hpp"
#include "units/GameAction.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

class GameMasterTest : public test::BoardFixture {
protected:
    // These pointers are filled in BeforeStart and stay null until Begin has run.
    GameMaster* gm = nullptr;
    UnitAction* action = nullptr;
    GameAction* events = nullptr;
    ArrowScript* arrow = nullptr;
    ObjectRef finish;
    // Filled in placement order, so players[0] is the first PlayerUnit placed.
    std::vector<ObjectRef> players, enemies;
    ObjectRef queen;
    // Has to be set before Begin, since BeforeStart reads it once.
    bool withGenerator = false;

    // Units to place before the map starts: tag, class, cell, statuses.
    struct Placement {
        std::string tag, unitClass;
        int x, y;
        std::vector<std::string> statuses;
    };
    std::vector<Placement> placements;

    void SetUp() override {}  // each test places its units, then calls Begin

    // The qualified name is needed: a plain SetUp call would reach the empty override above.
    void Begin() { test::BoardFixture::SetUp(); }

    void BeforeStart() override {
        // Tap turns world points into screen points through the main camera, so the scene needs
        // one.
        ObjectRef eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->SetPosition({3, 0, -10});
        eye->AddComponent<Camera>().orthographicSize = 2.5f;
        ObjectRef runner = scene.CreateObject("UnitAction");
        action = &runner->AddComponent<UnitAction>();
        action->Board = board;
        events = &runner->AddComponent<GameAction>();
        arrow = &scene.CreateObject("Arrow")->AddComponent<ArrowScript>();
        // The arrow and the finish button start hidden, so a test that finds one shown knows the
        // turn cycle did it.
        arrow->object().SetActive(false);
        finish = scene.CreateObject("BtnFinish");
        finish->SetActive(false);
        scene.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
        for (const Placement& p : placements) {
            ObjectRef unit = MakePiece(p.tag, p.x, p.y);
            auto& u = unit->AddComponent<UnitScript>();
            u.unitClass = p.unitClass;
            u.Statuses = p.statuses;
            // Neutral units and doodads go on the board but into none of these lists; tests reach
            // them by cell.
            if (p.tag == "PlayerUnit") players.push_back(unit);
            if (p.tag == "EnemyUnit") enemies.push_back(unit);
            if (p.tag == "Queen") queen = unit;
        }
        // Created last, once everything it is wired to exists.
        gm = &scene.CreateObject("GameMaster")->AddComponent<GameMaster>();
        gm->Board = board;
        gm->unitAction = action;
        gm->gameAction = events;
        gm->Arrow = arrow;
        gm->btnFinish = finish;
        if (withGenerator)
            gm->randLevelGenerator = &scene.CreateObject("Generator")->AddComponent<RandLevelGenerator>();
    }

    void Frame() { engine->Step(1.0f / 60); }
    // Plays the current unit action to its end; the cycle moves on in its completion frame.
    void PlayOut() {
        // The limit turns an action that never ends into a failed expectation instead of a hung
        // test.
        for (int i = 0; i < 1000 && !action->IsComplete; ++i)
            Frame();
    }
    void Tap(Vec2 world) {
        engine->input().QueueTouchBegin(0, Camera::Main(scene)->WorldToScreen(world));
        // The frame runs between press and release so that the press is handled now; the release
        // waits in the queue for the next frame.
        Frame();
        engine->input().QueueTouchEnd(0, {});
    }
    // Dereferences without a check, so the object must carry a UnitScript, as every placed piece
    // does.
    UnitScript& Unit(ObjectRef o) { return *o->GetComponent<UnitScript>(); }
};

// The queen appears twice because her phase spans two frames, while each other phase passes in
// one.
TEST_F(GameMasterTest, WithoutUnitsThePhasesCycleOneFrameEachAndTheQueenStepsOnce) {
    Begin();  // the first frame already ran the player phase
    std::vector<std::string> phases{gm->WhoseTurn};
    for (int i = 0; i < 4; ++i) {
        Frame();
        phases.push_back(gm->WhoseTurn);
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"enemy", "queen", "queen", "neutral", "player"}));
    EXPECT_EQ(gm->curUnitInd, -1);
    EXPECT_TRUE(test::LogHas(*engine, "Queen has arrived at destination."));
}

TEST_F(GameMasterTest, StartUpFillsTheTurnListsAndPlacesEveryPiece) {
    placements = {{"PlayerUnit", "knight", 1, 1, {}},   {"EnemyUnit", "thug", 5, 5, {}},
                  {"PlayerUnit", "ranger", 2, 1, {}},   {"Queen", "queen", 0, 3, {}},
                  {"NeutralUnit", "peasant", 6, 6, {}}, {"Doodad", "", 3, 3, {}}};
    Begin();
    ASSERT_EQ(gm->PlayerUnits.size(), 2u);
    // The enemy placed between the two players does not disturb their order.
    EXPECT_EQ(gm->PlayerUnits[0].Object(), players[0]);
    EXPECT_EQ(gm->PlayerUnits[1].Object(), players[1]);
    EXPECT_EQ(gm->EnemyUnits.size(), 1u);
    EXPECT_EQ(gm->Queen.Object(), queen);
    // The peasant is on the board but gets no place in the turn list; the loop below still expects
    // its tile to be occupied.
    EXPECT_TRUE(gm->NeutralUnits.empty());
    for (auto [x, y] : {std::pair{1, 1}, {5, 5}, {2, 1}, {0, 3}, {6, 6}, {3, 3}})
        EXPECT_TRUE(TileAt(x, y).Occupant);
}

TEST_F(GameMasterTest, APlayerTurnShowsChoicesAndTheTapStartsTheActionOnlyWhenIdle) {
    placements = {{"PlayerUnit", "knight", 2, 2, {}}, {"EnemyUnit", "thug", 5, 5, {}}};
    Begin();
    EXPECT_TRUE(gm->WaitingOnPlayer);
    EXPECT_EQ(TileAt(2, 2).ShownHighlight(), "green");
    EXPECT_TRUE(TileAt(2, 3).IsSelectable);
    EXPECT_TRUE(arrow->IsShown());
    // The arrow floats 0.6 above the unit whose turn it is.
    EXPECT_NEAR(arrow->object().Position().y, players[0]->Position().y + 0.6f, 1e-5);

    gm->IsPaused = true;
    Tap(BoardToWorld({2, 3}));
    EXPECT_TRUE(gm->WaitingOnPlayer);  // the gate holds the tap back
    // The tap made during the pause is lost, not delayed: the next tap runs a frame with the gate
    // open and the player is still being waited on.
    gm->IsPaused = false;
    Tap(BoardToWorld({4, 4}));  // not on offer
    EXPECT_TRUE(gm->WaitingOnPlayer);
    Tap(BoardToWorld({2, 3}));
    EXPECT_FALSE(gm->WaitingOnPlayer);
    EXPECT_FALSE(action->IsComplete);
    // Arrow, selectable tiles and highlight go as soon as the tap is accepted, while the move
    // itself is still playing.
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_FALSE(TileAt(2, 3).IsSelectable);
    EXPECT_EQ(TileAt(2, 2).ShownHighlight(), "");
    // At most 120 frames, two seconds of game time, for a one-tile move.
    for (int i = 0; i < 120 && !action->IsComplete; ++i)
        Frame();
    EXPECT_EQ(TileAt(2, 3).Occupant, players[0]);
    EXPECT_NE(gm->WhoseTurn, "player");  // the only player unit has had its turn
}

TEST_F(GameMasterTest, ATapOnTheEdgeOfTwoSelectableTilesStartsOneAction) {
    placements = {{"PlayerUnit", "knight", 2, 1, {}}};
    Begin();
    // Both tiles are put on offer by hand, so that either hit alone would be a valid choice.
    board->SetSelectableTile(TileAt(2, 2), "blue", true);
    board->SetSelectableTile(TileAt(3, 2), "blue", true);
    // The shared corner region of (2,2) and (3,2): the middle of their common edge.
    Vec2 edge = (BoardToWorld({2, 2}) + BoardToWorld({3, 2})) * 0.5f;
    // Proves that the point really touches two tiles; otherwise the test would pass without
    // testing anything.
    ASSERT_EQ(OverlapPointAll(scene, edge).size(), 2u);
    Tap(edge);
    for (int i = 0; i < 120 && !action->IsComplete; ++i)
        Frame();
    EXPECT_EQ(TileAt(2, 2).Occupant, players[0]);  // the first hit, not replaced by the second
    EXPECT_FALSE(TileAt(3, 2).IsSelectable);
}

TEST_F(GameMasterTest, AStunnedUnitLosesItsTurnWithoutArrowOrChoices) {
    placements = {{"PlayerUnit", "ranger", 4, 4, {}},
                  {"PlayerUnit", "knight", 1, 1, {}},
                  {"PlayerUnit", "duelist", 5, 5, {}}};
    Begin();
    // Added after Begin, while the ranger has the turn, so the stun is in place when the cycle
    // reaches the knight.
    Unit(players[1]).Statuses.push_back("stun");
    Tap(BoardToWorld({4, 4}));  // the ranger holds
    PlayOut();
    EXPECT_EQ(gm->currentUnit.Object(), players[1]);
    // The stunned knight does become the current unit, but nothing is offered and his turn is over
    // one frame later.
    EXPECT_FALSE(gm->WaitingOnPlayer);
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_FALSE(TileAt(1, 1).IsSelectable);
    EXPECT_FALSE(Unit(players[0]).HasStatus("stun"));
    Frame();
    EXPECT_EQ(gm->currentUnit.Object(), players[2]);
    EXPECT_TRUE(gm->WaitingOnPlayer);
}

TEST_F(GameMasterTest, DestroyedAndInactiveUnitsAreDroppedWhenTheCycleReachesThem) {
    placements = {{"PlayerUnit", "knight", 1, 1, {}},
                  {"PlayerUnit", "ranger", 2, 2, {}},
                  {"PlayerUnit", "duelist", 3, 3, {}}};
    Begin();
    ASSERT_EQ(gm->currentUnit.Object(), players[0]);
    scene.Destroy(players[1]);
    players[2]->SetActive(false);
    Frame();  // the destruction happens at the end of this frame
    // Choosing the unit's own tile makes it hold its place, which ends its turn.
    gm->UnitSelectTile(TileAt(1, 1));
    PlayOut();
    EXPECT_EQ(gm->PlayerUnits.size(), 1u);
    // Both missing units are passed over in the frame that completes the knight's action, so the
    // next phase has already begun.
    EXPECT_EQ(gm->WhoseTurn, "enemy");
}

// A step that never finishes, so a runner given it stays busy.
struct Endless : uAct {
    bool IsComplete() override { return false; }
};

TEST_F(GameMasterTest, AWaiterDestroyedBeforeItLetsGoNoLongerHoldsTheCycle) {
    Begin();
    const std::string phase = gm->WhoseTurn;
    ObjectRef waiter = engine->scene().CreateObject("Trigger");
    gm->WaitingOn.push_back(waiter);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(gm->WhoseTurn, phase);
    engine->scene().Destroy(waiter);
    // Several frames are allowed, because the object goes only at the end of a frame and the
    // queen's phase takes two.
    for (int i = 0; i < 4 && gm->WhoseTurn == phase; ++i)
        Frame();
    EXPECT_NE(gm->WhoseTurn, phase);
    // The dead entry is removed from the list, not merely ignored.
    EXPECT_TRUE(gm->WaitingOn.empty());
}

TEST_F(GameMasterTest, TheFrameGateHoldsTheCycleInPlace) {
    auto busy = [](ActionRunner& runner) {
        std::vector<std::unique_ptr<uAct>> steps;
        steps.push_back(std::make_unique<Endless>());
        runner.BeginActs(std::move(steps));
    };
    struct Holder {
        const char* name;
        std::function<void()> hold, release;
    };
    // Built before Begin, when gm, action and events are still null. The lambdas capture by
    // reference and read the pointers only when called, after Begin. For the two runners, an empty
    // list of steps replaces the endless one and so frees them.
    const Holder holders[] = {
        {"wait list", [&] { gm->WaitingOn.push_back(board->objectRef()); }, [&] { gm->WaitingOn.clear(); }},
        {"paused", [&] { gm->IsPaused = true; }, [&] { gm->IsPaused = false; }},
        {"unit action", [&] { busy(*action); }, [&] { action->BeginActs({}); }},
        {"game action", [&] { busy(*events); }, [&] { events->BeginActs({}); }},
    };
    Begin();
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        const std::string phase = gm->WhoseTurn;
        h.hold();
        // Six frames are more than a full cycle on this empty board, so a gate that leaks would
        // show a change of phase.
        for (int i = 0; i < 6; ++i) {
            Frame();
            EXPECT_EQ(gm->WhoseTurn, phase) << "frame " << i;
        }
        h.release();
        // The phase need not change in the first free frame, since the queen's phase can take two.
        for (int i = 0; i < 4 && gm->WhoseTurn == phase; ++i)
            Frame();
        EXPECT_NE(gm->WhoseTurn, phase);
    }
}

TEST_F(GameMasterTest, ReinforcementsCountDownOnlyAsTheQueensPhaseEnds) {
    Begin();
    auto& marker = scene.CreateObject("Marker")->AddComponent<ReinforceSpawn>();
    marker.NumOfTurns = 100;  // far from arriving: each tick takes one
    gm->AddReinforcements(marker);
    int expected = 0;
    for (int i = 0; i < 15; ++i) {
        const std::string before = gm->WhoseTurn;
        Frame();
        // Counts the one change of phase that should tick the marker; any other frame must leave
        // NumOfTurns as it was.
        if (before == "queen" && gm->WhoseTurn == "neutral") ++expected;
        EXPECT_EQ(100 - marker.NumOfTurns, expected)
            << "frame " << i << ", " << before << " to " << gm->WhoseTurn;
    }
    // Fifteen frames make three cycles of five. This also makes sure that the loop really saw the
    // change it counts.
    EXPECT_EQ(expected, 3);
}

TEST_F(GameMasterTest, TheFinishButtonShowsOnceNoEnemyIsLeftAndHandsTheMapToTheQueen) {
    placements = {
        {"PlayerUnit", "knight", 1, 1, {}}, {"EnemyUnit", "thug", 5, 5, {}}, {"Queen", "queen", 0, 3, {}}};
    Begin();
    // Three cells straight on from her start at (0, 3), so (0, 6) is where she must end.
    queen->AddComponent<QueenAI>().Path = {{0, 4}, {0, 5}, {0, 6}};
    EXPECT_FALSE(finish->ActiveSelf());
    scene.Destroy(enemies[0]);
    // The thug is already marked for destruction, but the button waits until the enemy phase finds
    // the list empty.
    gm->UnitSelectTile(TileAt(1, 1));
    PlayOut();
    for (int i = 0; i < 3; ++i)
        Frame();  // to the enemy phase, which drops the dead thug
    EXPECT_TRUE(gm->EnemyUnits.empty());
    EXPECT_TRUE(gm->FinishButtonShown);
    EXPECT_TRUE(finish->ActiveSelf());

    gm->BtnFinish_Clicked();
    EXPECT_FALSE(finish->ActiveSelf());
    EXPECT_EQ(gm->WhoseTurn, "queen");
    EXPECT_TRUE(gm->FastFinish);
    EXPECT_TRUE(Unit(queen).FastMove);
    // Ten seconds of frames: after the finish the other phases get no more turns, even once the
    // queen has arrived.
    for (int i = 0; i < 600; ++i) {
        Frame();
        ASSERT_EQ(gm->WhoseTurn, "queen");
    }
    EXPECT_EQ(TileAt(0, 6).Occupant, queen);
}

TEST_F(GameMasterTest, AnEnemyAddedDuringTheEnemyPhaseActsInThatPhase) {
    placements = {{"EnemyUnit", "thug", 5, 5, {}}};
    Begin();
    Frame();  // enemy phase, first enemy
    ASSERT_EQ(gm->WhoseTurn, "enemy");
    ObjectRef late = MakePiece("EnemyUnit", 6, 6);
    // The list grows while the cycle is walking through it, and the newcomer must be reached
    // before the phase ends.
    gm->AddEnemyUnitToTurnList(late->AddComponent<UnitScript>());
    Frame();
    EXPECT_EQ(gm->currentUnit.Object(), late);
    EXPECT_EQ(gm->WhoseTurn, "enemy");
}

struct TownCase {
    int gameType, mapNum;
    const char* next;
};

class TownTest : public GameMasterTest, public ::testing::WithParamInterface<TownCase> {
protected:
    // Only these tests create a game, and it is shared, so it must not stay for the next test.
    void TearDown() override { Game::current.reset(); }
};

TEST_P(TownTest, AdventureMapsBeforeATownLeadToTheTown) {
    Game::Create();
    // Set before Begin, because the next scene is already decided when Begin returns.
    Game::current->player.GameType = GetParam().gameType;
    Game::current->player.MapNum = GetParam().mapNum;
    withGenerator = true;
    Begin();
    EXPECT_EQ(scene.Find("LevelLoader")->GetComponent<LevelLoader>()->NextScene, GetParam().next);
}

// Maps 4 and 9 of type 1 come just before 5 and 10, which are towns. Map 5 is followed by 6, which
// is not one, and type 0 has no such towns.
INSTANTIATE_TEST_SUITE_P(MapNumbers, TownTest,
                         ::testing::Values(TownCase{1, 4, "RandTown"}, TownCase{1, 9, "RandTown"},
                                           TownCase{1, 5, "TestScene"}, TownCase{0, 4, "TestScene"}));

}  // namespace
}  // namespace vl
