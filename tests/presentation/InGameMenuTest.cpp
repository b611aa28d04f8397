/*
 * Opens the pause menu over a board and follows its effect on the GameMaster's pause flag, the
 * volumes and the saved files. The fixture creates the Game, loads the board and keeps a pointer
 * to its GameMaster. The tests then use buttons, sliders and Escape, and check both the panels and
 * the state behind them.
 */
#include "presentation/InGameMenu.hpp"

#include "MenuFixture.hpp"
#include "state/RecordCodec.hpp"
#include "turns/GameMaster.hpp"

namespace vl {
namespace {

class InGameMenuTest : public test::MenuTest {
protected:
    // The base SetUp clears Game::current, so the Game is created after it and before the board
    // loads. The tests use gm without further checks, hence the assertion.
    void SetUp() override {
        MenuTest::SetUp();
        Game::Create();
        Load("TestBoard");
        gm = engine->scene().FindObjectOfType<GameMaster>();
        ASSERT_NE(gm, nullptr);
    }
    InGameMenu& Menu() { return *engine->scene().FindObjectOfType<InGameMenu>(true); }
    UiSlider& Slider(const std::string& name) { return *Shown(name)->GetComponent<UiSlider>(); }

    GameMaster* gm = nullptr;
};

TEST_F(InGameMenuTest, ThePauseButtonPausesAndEscapeResumes) {
    EXPECT_FALSE(IsShown("Menu"));
    Press("BtnMenu");
    EXPECT_TRUE(gm->IsPaused);
    EXPECT_TRUE(IsShown("MainPanel"));
    Menu().BtnMenu_Click();  // open already: nothing changes
    EXPECT_TRUE(gm->IsPaused);
    EXPECT_TRUE(Menu().IsShown());
    Key(Key::Escape);
    EXPECT_FALSE(gm->IsPaused);
    EXPECT_FALSE(IsShown("Menu"));
    Key(Key::Escape);
    EXPECT_TRUE(gm->IsPaused);
    Press("BtnBack");
    EXPECT_FALSE(gm->IsPaused);
}

TEST_F(InGameMenuTest, AMapAlreadyOverStaysPausedAfterTheMenu) {
    // The flag is already set before the menu opens. Closing must restore that earlier state and
    // not simply clear it, or a finished map would start running again.
    gm->IsPaused = true;  // won or lost, waiting for the next scene
    Press("BtnMenu");
    Press("BtnBack");
    EXPECT_TRUE(gm->IsPaused);
}

TEST_F(InGameMenuTest, TheVolumesFollowTheSlidersAndReachTheFileOnTheWayToTheTitle) {
    Game::current->playerMeta.MusicVolume = 0.25f;
    Press("BtnMenu");
    Press("BtnSettings");
    EXPECT_FALSE(IsShown("MainPanel"));
    EXPECT_FLOAT_EQ(Slider("MusicSlider").value, 0.25f);
    EXPECT_FLOAT_EQ(Slider("SoundFxSlider").value, 1.0f);
    // The slider's new value reaches the player meta during the next engine step, so a frame has
    // to run before the check.
    Slider("SoundFxSlider").SetValue(0.5f);
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(Game::current->playerMeta.SoundEffVol, 0.5f);  // at once, while the panel shows
    Key(Key::Escape);                                              // back to the menu
    EXPECT_TRUE(IsShown("MainPanel"));
    EXPECT_FALSE(IsShown("SettingsPanel"));
    // Leaving the settings panel changes only the meta in memory. The meta file appears once
    // BtnMainMenu is pressed, and it is read back from storage to prove that both volumes were
    // written.
    EXPECT_FALSE(engine->storage().Exists(SaveLoad::SaveMetaFileName));
    Press("BtnMainMenu");
    const PlayerMeta saved = SaveLoad::LoadMeta(engine->storage());
    EXPECT_FLOAT_EQ(saved.MusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(saved.SoundEffVol, 0.5f);
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");
}

TEST_F(InGameMenuTest, LoadingWithoutASavedRunLeavesTheMapAsItWas) {
    // Map 3 marks the current run. With an empty storage the load must fail without replacing that
    // run or leaving the scene.
    Game::current->player.MapNum = 3;
    Press("BtnMenu");
    Press("BtnLoad");
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TestBoard");
    EXPECT_EQ(Game::current->player.MapNum, 3);
    EXPECT_TRUE(test::LogHas(*engine, "No saved file found."));
}

}  // namespace
}  // namespace vl
