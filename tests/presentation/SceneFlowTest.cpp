/*
 * Follows the player from scene to scene: the transition at a scene's start and end, the ways out
 * of the game over screen, and the credits. Each test loads a scene, presses or waits, and then
 * reads the loader's state or, after AwaitTransition, the name of the scene now running. The
 * sentence describing a loss is tested without a scene.
 */
#include "MenuFixture.hpp"
#include "platform/draw/Animator.hpp"
#include "presentation/BGMPlayer.hpp"
#include "presentation/CreditsRoll.hpp"
#include "presentation/GameOver.hpp"
#include "presentation/LevelLoader.hpp"

namespace vl {
namespace {

class SceneFlowTest : public test::MenuTest {
protected:
    // Looks the loader up in the current scene on every call; a reference kept from before a
    // transition belongs to the scene that was left.
    LevelLoader& Loader() { return *engine->scene().Find("LevelLoader")->GetComponent<LevelLoader>(); }
};

TEST_F(SceneFlowTest, TheTransitionShowsAtTheStartAndPlaysBeforeTheNextScene) {
    Load("GameOver");
    LevelLoader& loader = Loader();
    ASSERT_TRUE(loader.MyCanvas);
    const int inFront = loader.MyCanvas->sortingOrder;
    EXPECT_GT(inFront, 0);
    // Together with the two frames further down this brackets the opening at about one second:
    // still in front after 58 frames, behind after 60.
    test::RunFrames(*engine, 58);
    EXPECT_EQ(loader.MyCanvas->sortingOrder, inFront);
    test::RunFrames(*engine, 2);
    EXPECT_EQ(loader.MyCanvas->sortingOrder, -1);  // behind everything once the time is up

    Press("BtnMainMenu");
    EXPECT_EQ(loader.MyCanvas->sortingOrder, 1);
    // The animator may already have used up the trigger during the press, so either the waiting
    // trigger or the state it leads to will do.
    EXPECT_TRUE(loader.transition->TriggerSet("Start") || loader.transition->CurrentState() == "Out");
    // The old scene has to stay until the closing transition has played, so it is still there
    // after 55 frames.
    test::RunFrames(*engine, 55);
    EXPECT_EQ(engine->scene().Name(), "GameOver");
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");  // the loader's scene in the scene data
}

TEST_F(SceneFlowTest, TheGameOverScreenLoadsTheSavedRun) {
    Player run;
    run.MapNum = 4;
    SaveRun(run);
    Load("GameOver");
    Press("BtnLoad");
    ASSERT_TRUE(Game::current);
    EXPECT_EQ(Game::current->player, run);
    EXPECT_EQ(Loader().NextScene, "City1");
}

TEST(GameOverTest, TheLossIsToldInASentence) {
    struct Case {
        MapLoss loss;
        const char* said;
    };
    // The values are the killer's class, the game type, the map and the turn. An empty class
    // becomes "An enemy", a map without a name "Unknown", and turn 0 leaves the turn out of the
    // sentence.
    const Case cases[] = {
        {{"thug", 0, 6, 3}, "A highwayman struck her down on The River, in turn 3."},
        {{"assassin", 1, 12, 7}, "An assassin struck her down on level 12 of the adventure, in turn 7."},
        {{"bknight", 0, 2, 1}, "A knave struck her down in the tutorial, in turn 1."},
        {{"", 0, 99, 0}, "An enemy struck her down on Unknown."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(English(DescribeLoss(c.loss)), c.said);
}

TEST_F(SceneFlowTest, EscapeOnTheGameOverScreenGoesToTheMainMenu) {
    Load("GameOver");
    Key(Key::Escape);
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");
}

// The credits play the finale, which ends rather than repeats, and the title screen its own track.
TEST_F(SceneFlowTest, TheCreditsRollUpAndMoveOn) {
    Load("Credits");
    // Finds the player anew each time, since the test asks again after the scene has changed.
    auto track = [&] { return engine->scene().FindWithTag("BGM")->GetComponent<BGMPlayer>()->CurrentTrack; };
    EXPECT_EQ(track(), "Finale");
    auto* roll = engine->scene().FindObjectOfType<CreditsRoll>();
    ASSERT_NE(roll, nullptr);
    const float height = roll->creditsRect.height;
    ASSERT_GT(height, 0);
    // From half a screen below the middle until the whole block has passed half a screen above it.
    const float seconds = (height + 720) / roll->speed;
    // Stops five frames short and then runs ten more, so the end is pinned to within a few frames.
    test::RunFrames(*engine, static_cast<int>(seconds * 60) - 5);
    EXPECT_EQ(engine->scene().Name(), "Credits");
    EXPECT_FALSE(Loader().IsLeaving());
    test::RunFrames(*engine, 10);
    EXPECT_TRUE(Loader().IsLeaving());
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");
    test::RunFrames(*engine, 2);
    EXPECT_EQ(track(), "Title");
}

TEST_F(SceneFlowTest, ATapSkipsTheCredits) {
    Load("Credits");
    // The touch is only queued here and is handled in the next step. Its beginning is enough, no
    // release is needed.
    engine->input().QueueTouchBegin(0, {640, 360});
    engine->Step(kFrame);
    EXPECT_TRUE(Loader().IsLeaving());
}

}  // namespace
}  // namespace vl
