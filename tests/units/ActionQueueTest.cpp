/*
 * Checks the steps that make up a unit's action and the runner that plays them in order. Several
 * steps do part of their work when built, such as turning a unit or fixing its start, and the rest
 * when IsComplete is polled, so the tests look at both moments. Some tests give the runner a list
 * and advance whole engine frames; others poll one step directly with a chosen frame time. The
 * expected counts are mostly exact, so a step that reports completion one poll earlier or later
 * fails here.
 */
#include <gtest/gtest.h>

#include "SandboxFixture.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/LevelLoader.hpp"
#include "units/ActDamage.hpp"
#include "units/ActGameOver.hpp"
#include "units/ActMove.hpp"
#include "units/ActPose.hpp"
#include "units/ActSpawnEnemy.hpp"
#include "units/ActUpdateBoardPos.hpp"
#include "units/ActWait.hpp"

namespace vl::test {
namespace {

using Steps = std::vector<std::unique_ptr<uAct>>;

class ActionQueueTest : public SandboxTest {
protected:
    UnitAction& Runner() { return *gm->unitAction; }
    // Frames the runner needs until it reports completion.
    int FramesToComplete(int limit = 1000) {
        // The flag is read after each frame, so finishing in the first frame gives 1. The limit
        // turns a queue that is stuck into -1 instead of a hang.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (Runner().IsComplete) return n;
        }
        return -1;
    }
    // Polls a step in frames of dt until it finishes; the number of polls.
    int PollsToFinish(uAct& step, float dt = kFrame, int limit = 1000) {
        // Setting the frame time by hand stands in for an engine step: the polled step sees time
        // pass, while the rest of the scene waits for Frames.
        engine->time().deltaTime = dt;
        for (int n = 1; n <= limit; ++n)
            if (step.IsComplete()) return n;
        return -1;
    }
};

// The runner plays one instant step a frame and reports completion a frame after the last, so 3
// steps take 4 frames. An empty list is complete as soon as BeginActs returns.
TEST_F(ActionQueueTest, InstantStepsTakeOneFrameEachPlusTheCompletionFrame) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    for (int n : {1, 3, 5}) {
        Steps steps;
        for (int i = 0; i < n; ++i)
            steps.push_back(std::make_unique<ActPose>(u, "cheer"));
        Runner().BeginActs(std::move(steps));
        EXPECT_FALSE(Runner().IsComplete);
        EXPECT_EQ(FramesToComplete(), n + 1) << n << " steps";
        EXPECT_TRUE(Runner().acts.empty());
    }
    Runner().BeginActs({});
    EXPECT_TRUE(Runner().IsComplete);  // nothing to wait for
}

TEST_F(ActionQueueTest, WaitCountsTheFirstFrame) {
    struct Case {
        float seconds, dt;
        int polls;
    };
    // Frame time is added before it is compared: frames of 0.2 give 0.2, 0.4 and 0.6, so 0.5 s
    // ends on the third poll. With 0.25 the second poll lands exactly on 0.5, which is enough.
    for (Case c : {Case{0.5f, 0.2f, 3}, Case{0.5f, 0.6f, 1}, Case{0.5f, 0.25f, 2}}) {
        ActWait wait(c.seconds, engine->time());
        EXPECT_EQ(PollsToFinish(wait, c.dt), c.polls) << c.seconds << " s in frames of " << c.dt;
    }
}

TEST_F(ActionQueueTest, MoveWithinOneFrameArrivesThenSnapsInTheNextPoll) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    const Vec2 start = u.object().Position().xy();
    const Vec2 dest{start.x + 0.04f, start.y};  // 3 × 1/60 = 0.05 per frame
    // The first poll could cover 0.05 but only 0.04 is left, so it stops on the target and still
    // returns false; the second confirms.
    ActMove move(u, dest, 3);
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(u.object().Position().xy(), dest);
    EXPECT_TRUE(move.IsComplete());
}

TEST_F(ActionQueueTest, MoveWalksAtItsSpeedAndNeverOvershoots) {
    struct Case {
        float speed;
        int polls;  // frames of speed / 60 over one unit, then the snap
    };
    const Case cases[] = {{3, 21}, {6, 11}, {2, 31}, {1.5f, 41}};
    int row = 0;
    for (Case c : cases) {
        SCOPED_TRACE(c.speed);
        UnitScript& u = Put("Prefabs/Units/Knight", 3, row++);
        const Vec2 start = u.object().Position().xy();
        ActMove move(u, {start.x + 1, start.y}, c.speed);
        // At speed 3 a poll covers 0.05, so one unit takes 20 polls and the confirming one makes
        // 21.
        EXPECT_EQ(PollsToFinish(move), c.polls);
        EXPECT_EQ(u.object().Position().xy(), (Vec2{start.x + 1, start.y}));
    }
}

TEST_F(ActionQueueTest, HopToItsOwnPositionArcsAndComesBack) {
    UnitScript& u = Put("Prefabs/Units/Dragoon", 3, 3);
    const Vec2 home = u.object().Position().xy();
    // Both ends of the curve are home and its control point is 0.5 higher. Halfway, the control
    // point weighs one half, so the unit rises by 0.25.
    ActHop hop(u, home);
    EXPECT_EQ(hop.p1, (Vec2{home.x, home.y + 0.5f}));
    engine->time().deltaTime = kFrame;
    float highest = home.y;
    int polls = 0;
    while (!hop.IsComplete() && polls < 100) {
        ++polls;
        highest = std::max(highest, u.object().Position().y);
    }
    EXPECT_NEAR(highest, home.y + 0.25f, 0.01f);  // the curve peaks halfway to its raised control point
    EXPECT_EQ(u.object().Position().xy(), home);
    EXPECT_GE(polls, 20);
    EXPECT_LE(polls, 21);
}

TEST_F(ActionQueueTest, HopStartsWhereTheUnitStoodWhenBuilt) {
    UnitScript& u = Put("Prefabs/Units/Dragoon", 1, 1);
    const Vec2 built = u.object().Position().xy();
    const Vec2 dest = BoardToWorld({3, 3});
    ActHop hop(u, dest);
    u.object().SetPosition({0, 0, 0});
    EXPECT_EQ(hop.p0, built);
    EXPECT_EQ(u.object().LocalScale().x, -1);  // faced right at construction
    PollsToFinish(hop);
    EXPECT_EQ(u.object().Position().xy(), dest);
}

TEST_F(ActionQueueTest, FacingIsDecidedWhenStepsAreBuilt) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    const Vec2 home = u.object().Position().xy();
    const Vec2 right{home.x + 1, home.y};
    // Both moves are built while the unit stands at home. The first turns it right, which is an x
    // scale of -1; the walk back leaves that alone, because polling a move does not turn the unit.
    ActMove out(u, right, 3);
    ActMove back(u, home, 3);  // built toward where it still stands: no turn
    EXPECT_EQ(u.object().LocalScale().x, -1);
    PollsToFinish(out);
    PollsToFinish(back);
    EXPECT_EQ(u.object().LocalScale().x, -1);
    ActMove quiet(u, right, 3, false);
    EXPECT_EQ(u.object().LocalScale().x, -1);
}

TEST_F(ActionQueueTest, SwapWithOneUnitAlreadyHomeEndsWhenTheOtherArrives) {
    UnitScript& a = Put("Prefabs/Units/Knight", 2, 2);
    UnitScript& b = Put("Prefabs/Enemies/Assassin", 3, 3);
    ActSwap swap(Tile(2, 2), Tile(3, 3));
    EXPECT_EQ(swap.unit1, &a);
    EXPECT_EQ(swap.unit2, &b);
    EXPECT_EQ(swap.dest1, Tile(3, 3).object().Position().xy());
    EXPECT_EQ(a.object().LocalScale().x, -1);
    EXPECT_EQ(b.object().LocalScale().x, 1);
    // With b on its target early, only a still has to walk, so the count shows that the swap waits
    // for both arrivals.
    b.object().SetPosition(Vec3(swap.dest2));  // already home
    // One unit apart at 2 × 1/60 a frame: 30 frames, then the snap.
    EXPECT_EQ(PollsToFinish(swap), 31);
    EXPECT_TRUE(swap.unit1Arrived && swap.unit2Arrived);
    EXPECT_EQ(a.object().Position().xy(), swap.dest1);
}

TEST_F(ActionQueueTest, DieFreesTheTileBeforeTheBodyGoes) {
    UnitScript& u = Put("Prefabs/Enemies/Thug", 4, 4);
    ObjectRef body = u.objectRef();
    Steps steps;
    steps.push_back(std::make_unique<ActDamage>(u, 5));
    steps.push_back(std::make_unique<ActDie>(u, board));
    steps.push_back(std::make_unique<ActDestroy>(u));
    Runner().BeginActs(std::move(steps));
    // At one step a frame, two frames play the damage and the death, the third removes the body
    // and a fourth reports completion.
    Frames(2);
    EXPECT_EQ(u.Str, 0);
    EXPECT_EQ(Tile(4, 4).Occupant, nullptr);
    EXPECT_TRUE(body);
    Frames(1);
    EXPECT_FALSE(body);
    EXPECT_EQ(FramesToComplete(), 1);
}

TEST_F(ActionQueueTest, PowerupIsUsedUpAndItsTileLeftFreeUntilTheUnitIsRegistered) {
    ObjectRef p = engine->scene().Instantiate(*engine->resources().Template("Prefabs/Powerups/Powerup"),
                                              Vec3(BoardToWorld({2, 3})));
    auto* powerup = p->GetComponent<PowerupScript>();
    powerup->PowerupClass = "Dragoon";
    Frames(1);
    board->PlacePieceOnBoard(p);
    UnitScript& u = Put("Prefabs/Units/Civilian", 2, 2);
    // Only the object moves here. The board keeps the unit on (2, 2) until ActUpdateBoardPos
    // registers it where it now stands.
    u.object().SetPosition(Vec3(BoardToWorld({2, 3})));

    ActUsePowerup use(*powerup, u, board);
    EXPECT_TRUE(use.IsComplete());
    EXPECT_EQ(u.unitClass, "dragoon");
    EXPECT_EQ(u.LastPose, "cheer");
    EXPECT_EQ(Tile(2, 3).Occupant, nullptr);
    ActUpdateBoardPos(u, board).IsComplete();
    EXPECT_EQ(Tile(2, 3).Occupant, u.objectRef());
    EXPECT_EQ(Tile(2, 2).Occupant, nullptr);
    Frames(1);
    EXPECT_FALSE(p);
}

TEST_F(ActionQueueTest, SpawnedEnemyExistsAtOnceAndJoinsTheTurnListWhenItLands) {
    const Vec3 tile = Tile(4, 2).object().Position();
    // With no tile to walk in from, the unit starts one unit above its own tile. EnemyUnits must
    // not hold it before it lands.
    ActSpawnEnemy spawn("ThugTest", Tile(4, 2), nullptr, 3, *gm);
    UnitScript* u = spawn.unit.Get();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->object().Position(), (Vec3{tile.x, tile.y + 1, 0}));
    EXPECT_EQ(u->object().Parent(), engine->scene().FindWithTag("ViriGroup"));
    EXPECT_TRUE(gm->EnemyUnits.empty());
    // One unit at 2.5 × 1/60 a frame: 24 frames, then the landing.
    EXPECT_EQ(PollsToFinish(spawn), 25);
    EXPECT_EQ(u->object().Position(), tile);
    EXPECT_EQ(Tile(4, 2).Occupant, u->objectRef());
    ASSERT_EQ(gm->EnemyUnits.size(), 1u);
    EXPECT_EQ(gm->EnemyUnits[0], u);
}

TEST_F(ActionQueueTest, SpawnWalksInFromAGivenTile) {
    ActSpawnEnemy spawn("Spearman", Tile(4, 2), &Tile(5, 2), 1, *gm);
    ASSERT_TRUE(spawn.unit);
    EXPECT_EQ(spawn.unit->object().Position(), Tile(5, 2).object().Position());
    EXPECT_EQ(spawn.unit->spriteSheet, nullptr);  // it starts with the next frame
    Frames(1);
    ASSERT_NE(spawn.unit->spriteSheet, nullptr);
    EXPECT_EQ(spawn.unit->spriteSheet->path, "Pieces/spearmanSheet");
}

TEST_F(ActionQueueTest, MissingTemplatesAreLogged) {
    // Without a template there is no unit, yet the step still completes, so a wrong name is logged
    // and does not stall a queue.
    ActSpawnEnemy spawn("NoSuchEnemy", Tile(1, 1), nullptr, 1, *gm);
    EXPECT_FALSE(spawn.unit);
    EXPECT_TRUE(spawn.IsComplete());
    EXPECT_TRUE(LogHas(*engine, "prefabUnit is null"));
    engine->scene().FindWithTag("ViriGroup")->SetTag("Untagged");
    ActShootMissile shot({0, 0}, {1, 0}, *engine);
    EXPECT_TRUE(LogHas(*engine, "viriGroup is null"));
}

TEST_F(ActionQueueTest, MissileFliesFromConstructionAndIsRemovedWhenItLands) {
    ActShootMissile shot({1, 0}, {2, 0.5f}, *engine);
    ObjectRef missile = shot.missile;
    ASSERT_TRUE(missile);
    EXPECT_EQ(missile->Position().xy(), (Vec2{1, 0}));
    // The flight direction is atan2(0.5, 1), about 26.565 degrees. Turning the picture's tip that
    // way takes off 180, which gives -153.435.
    EXPECT_NEAR(missile->Rotation(), -153.435f, 0.01f);  // the picture points its tip toward -x
    Frames(3);
    EXPECT_GT(missile->Position().x, 1);  // flew before its step was polled
    int polls = 0;
    while (!shot.IsComplete() && polls < 100) {
        ++polls;
        // The missile moves with engine frames, not with polls, so the loop must advance a frame
        // after each poll that returns false.
        Frames(1);
    }
    EXPECT_LT(polls, 100);
    EXPECT_EQ(missile->Position().xy(), (Vec2{2, 0.5f}));
    Frames(1);
    EXPECT_FALSE(missile);
}

TEST_F(ActionQueueTest, GameOverPausesWhenBuiltAndLoadsWhenPlayed) {
    gm->IsPaused = false;
    auto* loader = engine->scene().Find("LevelLoader")->GetComponent<LevelLoader>();
    ActGameOver over(*gm);
    EXPECT_TRUE(gm->IsPaused);
    EXPECT_EQ(loader->NextScene, "GameOver");
    EXPECT_FALSE(engine->scene().PendingLoad());
    EXPECT_TRUE(over.IsComplete());
    // The loader's transition plays before the scene changes.
    EXPECT_TRUE(loader->IsLeaving());
    EXPECT_EQ(engine->scene().Name(), "Sandbox");
    // The transition time in seconds becomes frames at 60 a second. The cast drops any fraction,
    // and the two extra frames make up for it.
    Frames(static_cast<int>(loader->transitionTime * 60) + 2);
    EXPECT_EQ(engine->scene().Name(), "GameOver");
}

TEST_F(ActionQueueTest, ZoomAsksTheMainCamera) {
    ActZoomCamera zoom({2, 1}, engine->scene());
    ASSERT_TRUE(zoom.camera);
    const CameraScript* camera = zoom.camera->GetComponent<CameraScript>();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(zoom.IsComplete());
    EXPECT_EQ(camera->ZoomToPoint().xy(), (Vec2{2, 1}));
    EXPECT_EQ(camera->ZoomSize(), 1.4f);
}

TEST_F(ActionQueueTest, FlashCopyRemovesItselfAfterItsLiveTime) {
    const ObjectTemplate* flash = engine->resources().Template("Prefabs/Effects/LevelUpFlash");
    ActMakeFlash make(*flash, {1, 1}, 0.1f, engine->scene());
    // Counted after construction, so the rise by one shows that the copy is made by the poll.
    const std::size_t before = engine->scene().ObjectCount();
    EXPECT_TRUE(make.IsComplete());
    EXPECT_EQ(engine->scene().ObjectCount(), before + 1);
    // A live time of 0.1 s is 6 frames at 60 a second; 8 leaves a margin.
    Frames(8);
    EXPECT_EQ(engine->scene().ObjectCount(), before);
}

}  // namespace
}  // namespace vl::test
