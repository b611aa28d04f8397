/*
 * Drives the title screen by buttons and keys: continuing a saved run, starting a new one, the
 * panels that ask first, keyboard focus, failed loads and music. Most tests save a run or alter
 * Game::current, load the scene, press something and then check the run in memory together with
 * the loader's next scene. Whether the loader is leaving tells a choice that took effect from one
 * that was refused or only raised a question.
 */
#include "presentation/TitleScreen.hpp"

#include <functional>
#include <vector>
#include "MenuFixture.hpp"

#include "presentation/LevelLoader.hpp"
#include "presentation/Progress.hpp"

namespace vl {
namespace {

class TitleScreenTest : public test::MenuTest {
protected:
    // Belongs to the scene now loaded, so it is fetched again for each use and not kept across a
    // transition.
    LevelLoader& Loader() { return *engine->scene().Find("LevelLoader")->GetComponent<LevelLoader>(); }
};

TEST_F(TitleScreenTest, WithoutASavedRunThereIsNothingToContinue) {
    Load("TitleScreen");
    ASSERT_TRUE(Game::current);
    // A game exists even without a run, and hasRun is what tells the two apart.
    EXPECT_FALSE(Game::current->hasRun);
    EXPECT_FALSE(IsShown("SavedDataPanel"));
    EXPECT_FALSE(IsShown("BtnLoad"));
}

TEST_F(TitleScreenTest, ASavedRunIsDescribedAndContinuesInItsScene) {
    Player run;
    run.GameType = 1;
    run.MapNum = 10;
    // Gives the run a soldier, so that comparing the whole player below also covers the list of
    // soldiers.
    run.AddVorlans("knight", 6);
    SaveRun(run);
    Load("TitleScreen");
    EXPECT_EQ(TextOf("TxtSavedType"), "Adventure");
    EXPECT_EQ(TextOf("TxtSavedProg"), "Level 10");
    EXPECT_EQ(TextOf("TxtSavedMapName"), "Town");
    Press("BtnLoad");
    EXPECT_EQ(Game::current->player, run);
    EXPECT_EQ(Loader().NextScene, "RandTown");
    EXPECT_TRUE(Loader().IsLeaving());
}

TEST_F(TitleScreenTest, ReturningToTheTitleDescribesTheRunInMemoryNotTheFile) {
    Player saved;
    saved.MapNum = 9;
    SaveRun(saved);
    Load("TitleScreen");
    Game::current->player.MapNum = 5;  // won maps since the last save
    // The file still says map 9. This second load must find the game already in memory and leave
    // it alone, or the title would describe the older run.
    Load("TitleScreen");
    EXPECT_EQ(TextOf("TxtSavedMapName"), "Pastoral");
}

TEST_F(TitleScreenTest, ANewAdventureStartsAtMapOneWithThreeSoldiersOfPowerFour) {
    Load("TitleScreen");
    Press("BtnNewAdventure");
    const Player& run = Game::current->player;
    EXPECT_TRUE(Game::current->hasRun);
    EXPECT_EQ(run.GameType, 1);
    EXPECT_EQ(run.MapNum, 1);
    // The seed is drawn at random, so only its range from 0 to 999 can be checked.
    EXPECT_GE(run.Seed, 0);
    EXPECT_LT(run.Seed, 1000);
    ASSERT_EQ(run.Vorlans.size(), 3u);
    const char* classes[] = {"ranger", "knight", "knight"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run.Vorlans[i].Class, classes[i]);
        EXPECT_EQ(run.Vorlans[i].Power, 4);
    }
    EXPECT_EQ(Loader().NextScene, "RandLevel");
    // A second tap while the scene changes cannot swap the run for another.
    Press("BtnNewCampaign");
    EXPECT_EQ(Game::current->player.GameType, 1);
    EXPECT_EQ(Loader().NextScene, "RandLevel");
}

TEST_F(TitleScreenTest, AFinishedTutorialIsOfferedToBeSkipped) {
    Load("TitleScreen");
    Game::current->playerMeta.CompletedTutorial = true;
    // A copy, because opening the panel must not touch the run before the player has chosen.
    const Player before = Game::current->player;
    Press("BtnNewCampaign");
    EXPECT_TRUE(IsShown("SkipTutorialPanel"));
    EXPECT_EQ(Game::current->player, before);
    EXPECT_FALSE(Loader().IsLeaving());
    // The panel covers the buttons behind it.
    Press("BtnPlay");
    EXPECT_EQ(Game::current->player.GameType, 0);
    EXPECT_EQ(Game::current->player.MapNum, 1);
    EXPECT_EQ(Loader().NextScene, "Tutorial1");
}

TEST_F(TitleScreenTest, SkippingTheTutorialStartsAtQueensdale) {
    Load("TitleScreen");
    Game::current->playerMeta.CompletedTutorial = true;
    Press("BtnNewCampaign");
    // Escape closes the panel without choosing either way, and the button must be able to bring it
    // up again.
    Key(Key::Escape);
    EXPECT_FALSE(IsShown("SkipTutorialPanel"));
    Press("BtnNewCampaign");
    Press("BtnSkip");
    // Skipping goes straight to map 4 with no soldiers, while playing the tutorial starts at map
    // 1.
    EXPECT_EQ(Game::current->player.MapNum, 4);
    EXPECT_TRUE(Game::current->player.Vorlans.empty());
    EXPECT_EQ(Loader().NextScene, "City1");
}

TEST_F(TitleScreenTest, TheKeyboardMovesTheFocusAndPresses) {
    Load("TitleScreen");
    Game::current->playerMeta.CompletedTutorial = true;
    auto focused = [&](const std::string& name) { return Shown(name)->GetComponent<UiButton>()->focused; };
    Key(Key::Down);  // nothing focused yet: the first button in reading order
    EXPECT_TRUE(focused("BtnNewCampaign"));
    Key(Key::Down);
    EXPECT_TRUE(focused("BtnNewAdventure"));
    EXPECT_FALSE(focused("BtnNewCampaign"));
    Key(Key::Down);
    EXPECT_TRUE(focused("BtnSeed"));
    Key(Key::Down);
    EXPECT_TRUE(focused("BtnDiary"));
    Key(Key::Right);
    EXPECT_TRUE(focused("BtnCredits"));
    // Two steps up from BtnCredits reach the top, although the way down to its neighbour BtnDiary
    // took three from there. The way back is therefore not simply the way down reversed.
    Key(Key::Up);
    Key(Key::Up);
    EXPECT_TRUE(focused("BtnNewCampaign"));
    // Enter presses the focused button; with the tutorial completed, that raises the panel and
    // does not start a run.
    Key(Key::Enter);
    ASSERT_TRUE(IsShown("SkipTutorialPanel"));
    // Behind the panel nothing can be reached: Tab goes round its own three buttons.
    for (const char* name : {"BtnSkip", "BtnPlay", "BtnCloseSkip", "BtnSkip"}) {
        Key(Key::Tab);
        EXPECT_TRUE(focused(name)) << name;
    }
    // Space presses too, and after the wrap the focus is on BtnSkip, hence the scene after the
    // tutorial.
    Key(Key::Space);
    EXPECT_EQ(Loader().NextScene, "City1");
}

// Each way of starting a run asks first while a run is saved, says what would be lost, keeps the
// run on "Keep My Run" (and on Escape), and starts only on "Start Anew".
TEST_F(TitleScreenTest, ANewRunAsksBeforeReplacingTheSavedOne) {
    struct Case {
        const char* name;
        // A function rather than a button name, because starting from a seed takes several
        // presses. It is run three times per case: to keep the run, to escape and to replace it.
        std::function<void()> start;
        const char* question;
        const char* scene;
    };
    const std::vector<Case> cases = {
        {"campaign", [&] { Press("BtnNewCampaign"); }, "Start a new campaign?", "Tutorial1"},
        {"adventure", [&] { Press("BtnNewAdventure"); }, "Start a new adventure?", "RandLevel"},
        {"seed",
         [&] {
             Press("BtnSeed");
             Press("Btn4");
             Press("Btn2");
             Press("BtnSeedStart");
         },
         "Start a new adventure?", "RandLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player saved;
        saved.MapNum = 6;
        saved.AddVorlans("knight", 7);
        SaveRun(saved);
        Load("TitleScreen");
        c.start();
        ASSERT_TRUE(IsShown("ReplaceRunPanel"));
        // The run is on map 6, and 5 / 16 rounded down gives the 31%.
        EXPECT_EQ(TextOf("TxtReplaceRun"),
                  std::string(c.question) + "\nYour saved campaign (The River, 31% complete) will be lost.");
        Press("BtnKeepRun");
        EXPECT_FALSE(IsShown("ReplaceRunPanel"));
        c.start();
        Key(Key::Escape);
        EXPECT_FALSE(IsShown("ReplaceRunPanel"));
        // Compared after both ways of declining, so neither may have changed anything in the run.
        EXPECT_EQ(Game::current->player, saved);
        EXPECT_FALSE(Loader().IsLeaving());
        c.start();
        Press("BtnReplaceRun");
        EXPECT_EQ(Game::current->player.MapNum, 1);
        EXPECT_EQ(Loader().NextScene, c.scene);
        EXPECT_TRUE(Loader().IsLeaving());
        // Without this the next round's load would keep the run just started in memory and not
        // read the one saved for it.
        Game::current.reset();
    }
}

TEST_F(TitleScreenTest, TheQuestionNamesAnAdventureBySeed) {
    Player saved;
    saved.GameType = 1;
    saved.MapNum = 7;
    // Shown unsigned, as elsewhere: -1 reads 4294967295.
    saved.Seed = -1;
    EXPECT_EQ(English(ReplaceRunQuestion("Start?", saved)),
              "Start?\nYour saved adventure (Plains, Level 7, seed 4294967295) will be lost.");
}

TEST_F(TitleScreenTest, AMissingSceneLeavesTheTitleUsable) {
    Load("TitleScreen");
    // Overrides the scene the loader would go to with a name that does not exist, so that the load
    // fails after the transition.
    Loader().NextScene = "NoSuchMap";
    Loader().LoadNextLevel();
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");
    EXPECT_TRUE(test::LogHas(*engine, "Scene \"NoSuchMap\" cannot be loaded"));
    // A loader that still believed it was leaving would ignore the next choice, so the flag has to
    // be cleared when a load fails.
    EXPECT_FALSE(Loader().IsLeaving());
    Press("BtnDiary");
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "QueensDiary");
}

TEST_F(TitleScreenTest, ContinueWithoutARunFileStaysOnTheTitle) {
    Load("TitleScreen");
    // Lets the title offer to continue after the next load, although there is no file behind the
    // offer.
    Game::current->hasRun = true;  // a run in memory, none on disk
    Game::current->player.MapNum = 7;
    Load("TitleScreen");
    Press("BtnLoad");
    EXPECT_TRUE(test::LogHas(*engine, "No saved file found."));
    // The failed read must neither replace nor clear the run in memory, and the loader must stay
    // where it is.
    EXPECT_EQ(Game::current->player.MapNum, 7);
    EXPECT_FALSE(Loader().IsLeaving());
}

TEST_F(TitleScreenTest, TheMusicOfTheFirstSceneKeepsPlayingAcrossScenes) {
    Load("TitleScreen");
    // Kept across the scene changes on purpose: the last check wants this very object back, not
    // another one playing the same track.
    const ObjectRef music = engine->scene().FindWithTag("BGM");
    ASSERT_TRUE(music);
    // Goes to the diary and back, two scene changes in all, ending in the scene that brought the
    // music.
    for (const char* button : {"BtnDiary", "BtnBack"}) {
        Press(button);
        AwaitTransition();
    }
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");
    // Gives a second music object from the reloaded title a frame in which to go before they are
    // counted.
    engine->Step(kFrame);
    const auto all = engine->scene().FindAllWithTag("BGM", true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), music);
}

}  // namespace
}  // namespace vl
