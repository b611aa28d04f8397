/*
 * Tests seeds typed by the player, the recovery of a damaged run file, the settings menu, tile
 * markings and reduced motion. The seed functions are called directly; the other tests load scenes
 * through the menu fixture, press buttons by name and read the texts on screen. Results are then
 * looked up in Game::current and, for settings, in storage too, since a change must reach both.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/SeedEntry.hpp"
#include "state/Options.hpp"

namespace vl {
namespace {

TEST(SeedTest, TypedDigitsNameAnyThirtyTwoBitSeedAndNothingElse) {
    struct Case {
        const char* digits;
        std::optional<std::uint32_t> seed;
    };
    // The limit is 4294967295, the largest 32-bit value; one more is refused and does not wrap
    // round to 0. Signs and letters are refused as well, and an empty entry is no seed rather than
    // seed 0.
    const Case cases[] = {
        {"", std::nullopt},
        {"0", 0u},
        {"42", 42u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"9999999999", std::nullopt},
        {"12a", std::nullopt},
        {"-1", std::nullopt},
        {"00000000001", std::nullopt},  // more digits than a seed has
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSeed(c.digits), c.seed) << c.digits;
}

TEST(SeedTest, TheRunFilesSignedSeedIsShownAsTyped) {
    Player adventure;
    adventure.GameType = 1;
    // Too large for a signed 32-bit field, the seed is kept there as -294967296, and the caption
    // has to read it back as unsigned.
    adventure.Seed = static_cast<std::int32_t>(4000000000u);
    EXPECT_EQ(English(SeedCaption(adventure)), "Seed 4000000000");
    // Its game type is left at the default, which is a story run, so the caption is empty even
    // though a seed is set.
    Player story;
    story.Seed = 5;
    EXPECT_EQ(English(SeedCaption(story)), "");
}

class PlayerAidsMenuTest : public test::MenuTest {
protected:
    // Presses one button per digit, named "Btn" and the digit; only the characters 0 to 9 make
    // sense here.
    void Type(const std::string& digits) {
        for (char d : digits)
            Press(std::string("Btn") + d);
    }
};

TEST_F(PlayerAidsMenuTest, ATypedSeedStartsAnAdventureThatKeepsIt) {
    Load("TitleScreen");
    Press("BtnSeed");
    ASSERT_TRUE(IsShown("SeedPanel"));
    // One above the largest seed. All ten digits are accepted into the display, and the refusal
    // comes as a message there and when starting.
    Type("4294967296");
    EXPECT_EQ(TextOf("SeedDisplay"), "4294967296 is too large");
    Press("BtnSeedStart");  // refused: nothing starts
    EXPECT_FALSE(engine->scene().Find("LevelLoader")->GetComponent<LevelLoader>()->IsLeaving());
    // Two erasures turn 4294967296 into 42949672, and the 5 typed next makes it 429496725, which
    // fits.
    Press("BtnErase");
    Press("BtnErase");
    Type("5");
    EXPECT_EQ(TextOf("SeedDisplay"), "429496725");
    Press("BtnSeedStart");
    const Player& run = Game::current->player;
    EXPECT_EQ(run.GameType, 1);
    EXPECT_EQ(static_cast<std::uint32_t>(run.Seed), 429496725u);
    EXPECT_EQ(run.MapNum, 1);
    EXPECT_EQ(run.Vorlans.size(), 3u);
    EXPECT_EQ(engine->scene().Find("LevelLoader")->GetComponent<LevelLoader>()->NextScene, "RandLevel");
}

TEST_F(PlayerAidsMenuTest, EscapeOrThePhonesBackClosesTheSeedPanel) {
    Load("TitleScreen");
    // The panel is opened anew for each key, which also shows that it can be opened again after
    // being closed.
    for (vl::Key back : {vl::Key::Escape, vl::Key::Back}) {
        Press("BtnSeed");
        ASSERT_TRUE(IsShown("SeedPanel"));
        Key(back);
        EXPECT_FALSE(IsShown("SeedPanel"));
    }
    EXPECT_FALSE(engine->scene().Find("LevelLoader")->GetComponent<LevelLoader>()->IsLeaving());
}

TEST_F(PlayerAidsMenuTest, TheSavedAdventuresSeedIsOnTheTitleScreen) {
    Player run;
    run.GameType = 1;
    // As an unsigned number -1 is 4294967295, the caption expected below.
    run.Seed = -1;
    SaveRun(run);
    Load("TitleScreen");
    EXPECT_EQ(TextOf("TxtSavedSeed"), "Seed 4294967295");
    EXPECT_FALSE(IsShown("TxtRestored"));
}

TEST_F(PlayerAidsMenuTest, ADamagedRunFileIsReplacedByItsBackupAndThePlayerIsTold) {
    Player older, newer;
    older.MapNum = 6;
    newer.MapNum = 7;
    SaveRun(older);
    SaveRun(newer);  // keeps map 6 as the backup
    // Three bytes that are no run. They are written straight to storage, past SaveRun, so the
    // backup made by the second save stays as it was.
    const std::uint8_t junk[] = {1, 2, 3};
    ASSERT_TRUE(engine->storage().Write(SaveLoad::SaveFileName, junk));
    Load("TitleScreen");
    EXPECT_EQ(Game::current->player.MapNum, 6);
    EXPECT_EQ(TextOf("TxtRestored"), std::string(SaveLoad::RestoredMessage));
    // Told once: back on the title screen later, the note is gone.
    Load("TitleScreen");
    EXPECT_FALSE(IsShown("TxtRestored"));
}

TEST_F(PlayerAidsMenuTest, SettingsStepThroughTheirChoicesAndAreWrittenAtOnce) {
    Load("TitleScreen");  // reads the options, here the defaults
    Load("TestBoard");
    Press("BtnMenu");
    Press("BtnSettings");
    EXPECT_EQ(TextOf("BtnAnimSpeed"), "Animation Speed: 1x");
    std::vector<std::string> captions;
    // Three presses go through every speed and back to 1x, so the speed is at its default again
    // when the options are compared below.
    for (int i = 0; i < 3; ++i) {
        Press("BtnAnimSpeed");
        captions.push_back(TextOf("BtnAnimSpeed"));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Animation Speed: 2x", "Animation Speed: 4x",
                                                  "Animation Speed: 1x"}));
    Press("BtnTextSize");
    Press("BtnMarkings");
    Press("BtnReducedMotion");
    Press("BtnSkipEnemy");
    Press("BtnDialogueTap");
    Press("BtnShowIntents");
    Press("BtnHoldForecast");
    // Starts from the defaults, so the comparison also catches a button that changes a setting it
    // should leave alone.
    Options expected;
    expected.TextScale = 1.25f;
    expected.HighlightMarkings = expected.ReducedMotion = expected.SkipEnemyAnimations = true;
    expected.DialogueTapCompletesSentence = expected.ShowIntents = expected.HoldForForecast = true;
    // The same options must be in the running game and in storage, and the text size must already
    // have reached the screen, all without leaving the menu.
    EXPECT_EQ(Game::current->options, expected);
    EXPECT_EQ(Options::Load(engine->storage()), expected);
    EXPECT_EQ(engine->screen().textScale, 1.25f);
    // The board's own toggle and the I key flip the same setting.
    Press("BtnBackToMenu");
    Press("BtnBack");
    Press("BtnIntents");
    EXPECT_FALSE(Game::current->options.ShowIntents);
    Key(vl::Key::I);
    EXPECT_TRUE(Options::Load(engine->storage()).ShowIntents);
}

TEST_F(PlayerAidsMenuTest, MarkingsGiveEachKindOfChoiceItsOwnShapeAndReducedMotionKeepsTheViewStill) {
    Load("TestBoard");
    TileScript* tile = engine->scene().FindObjectOfType<SimpleBoard>()->Tiles[2][2].Get();
    // Highlights the tile afresh for every question, since a changed option shows in the picture
    // only when the tile is highlighted again.
    auto pictureFor = [&](const char* colour) {
        tile->HighlightTile(colour);
        return tile->myHighlight->GetComponent<SpriteRenderer>()->sprite;
    };
    const Sprite* plain = pictureFor("red");
    Game::Create().options.HighlightMarkings = true;
    const std::vector<const Sprite*> marked = {pictureFor("blue"), pictureFor("red"), pictureFor("green"),
                                               pictureFor("white")};
    // The colours are listed in the order of the sheet: blue is picture 0, red 1, green 2 and
    // white 3. The inner loop compares each with those before it, so every pair is tried once.
    for (std::size_t i = 0; i < marked.size(); ++i) {
        EXPECT_EQ(marked[i], engine->resources().SpriteByPath("Tiles/Highlight:" + std::to_string(i)));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(marked[i], marked[j]);
    }
    Game::current->options.HighlightMarkings = false;
    // With the option off the tile must return to the very picture it had at first, not merely to
    // an unmarked one.
    EXPECT_EQ(pictureFor("red"), plain);

    Game::current->options.ReducedMotion = true;
    CameraScript* camera = engine->scene().FindObjectOfType<CameraScript>();
    ASSERT_NE(camera, nullptr);
    camera->ZoomTo({1, 1}, 1.4f);
    engine->Step(kFrame);
    // One frame is enough here, where an ordinary glide over this distance would still be under
    // way.
    EXPECT_FALSE(camera->ZoomingIn());
}

}  // namespace
}  // namespace vl
