/*
 * Drives the diary scene through its buttons and compares the texts and pictures shown with values
 * written out by hand. Each test starts with Open, which puts the player's records in place and
 * loads the scene. From the contents page the tests go to a page of portraits, tap one to fill the
 * information page, and use the back button to return. The achievements are read straight from the
 * opening view, once for each set of records.
 */
#include "presentation/DiaryScript.hpp"

#include "MenuFixture.hpp"
#include "presentation/AchievementPage.hpp"
#include "presentation/DiaryClasses.hpp"
#include "presentation/UnitInfoPage.hpp"

namespace vl {
namespace {

class DiaryTest : public test::MenuTest {
protected:
    // The records are set before the scene loads, so the diary's scripts find them from their
    // first frame. Called again, it loads the scene anew with other records.
    void Open(const PlayerMeta& meta = {}) {
        Game::Create().playerMeta = meta;
        Load("QueensDiary");
    }
    DiaryScript& Diary() { return *engine->scene().FindObjectOfType<DiaryScript>(); }
    UnitInfoPage& Info() { return *engine->scene().FindObjectOfType<UnitInfoPage>(true); }
    Vec2 PortraitOffset() { return Info().DudeImg->object().GetComponent<UiRect>()->offset; }
};

// Written out here rather than read from the diary's table, so a row that moves or changes shows.
TEST_F(DiaryTest, EveryPortraitShowsItsClass) {
    struct Row {
        const char* title;
        // Only the start of the abilities text, compared with starts_with. The two numbers below
        // index the page's unitSprites and moveSprites; classes may share a movement picture, as
        // the Knight, the Knave and the Blackguard share 2.
        const char* abilitiesBegin;
        int portrait;
        int movement;
    };
    const Row rows[] = {
        {"The Peasant", "A worthless chump. He owes me taxes.", 0, 0},
        {"The Knight", "> Hold Position to become immovable and reduce damage taken by 1", 1, 2},
        {"The Ranger", "> Ranged attack for 1 damage", 2, 1},
        {"The Duelist", "> Always retreats", 3, 6},
        {"The Dragoon", "> Leaps over obstacles", 4, 5},
        {"The Inquisitor", "> Ranged attack for 3 damage", 5, 7},
        {"The Highwayman", "A simple thief. He probably wants his taxes back.", 6, 1},
        {"The Knave", "A wayward knight. Such a bother.", 7, 2},
        {"The Pikeman", "> Pokes from range for 1 damage", 8, 8},
        {"The Barbarian", "> Moves swiftly across the battlefield", 9, 3},
        {"The Reaper", "> Passes through obstacles", 10, 4},
        {"The Blackguard", "> Immune to arrows\n> Guards the path", 11, 2},
        {"The Brute", "> Immovable", 12, 0},
        {"The Assassin", "> Immune to arrows\n> Ignores the Queen's men", 13, 1},
    };
    // Keeps rows[i] within the array in the loop below, and stops the build if a portrait is added
    // without a row here.
    static_assert(std::size(rows) == kDiaryPortraits);
    Open();
    for (int i = 0; i < kDiaryPortraits; ++i) {
        const Row& row = rows[i];
        // Portraits 0 to 5 are on the men's page and 6 to 13 on the enemies' page, so the
        // Inquisitor (5) is the last reached by the first button.
        Press(i < 6 ? "BtnMyMen" : "BtnMyEnemies");
        EXPECT_FALSE(IsShown("PgUnitInfoR"));  // empty until a portrait is tapped
        Press("Dude" + std::to_string(i));
        EXPECT_EQ(Info().Title->text, row.title);
        EXPECT_TRUE(Info().Abilities->text.starts_with(row.abilitiesBegin)) << Info().Abilities->text;
        EXPECT_EQ(Info().DudeImg->sprite, Info().unitSprites[row.portrait]) << row.title;
        EXPECT_EQ(Info().MovementImg->sprite, Info().moveSprites[row.movement]) << row.title;
        // Two null pointers would pass the comparison above, so the picture must also exist.
        ASSERT_NE(Info().MovementImg->sprite, nullptr);
        // Returns to the contents page, which the next round needs for its first press.
        Press("BtnBack");
        EXPECT_TRUE(IsShown("PgToCL"));
        EXPECT_TRUE(IsShown("PgAchievementsR"));
    }
    Press("BtnBack");
    AwaitTransition();
    EXPECT_EQ(engine->scene().Name(), "TitleScreen");
}

TEST_F(DiaryTest, TheDragoonsPortraitStandsHigherAndGoesBack) {
    Open();
    Press("BtnMyMen");
    Press("Dude1");
    // Taken with an ordinary portrait showing, as the reference for the two checks below.
    const Vec2 home = PortraitOffset();
    Press("Dude4");
    EXPECT_EQ(PortraitOffset(), (Vec2{home.x, home.y - UnitInfoPage::kDragoonLift}));
    // Goes straight from the Dragoon to another portrait, without the back button, so the page
    // itself has to undo the lift.
    Press("Dude2");
    EXPECT_EQ(PortraitOffset(), home);
    Info().SetupPage("Knight");  // not a class of the table: the page stays
    EXPECT_EQ(Info().Title->text, "The Ranger");
}

struct AchievementCase {
    PlayerMeta meta;
    const char *story, *storyProgress, *adventure, *grade;
};

TEST_F(DiaryTest, AchievementsShowTheStoryAndTheAdventureGrade) {
    auto meta = [](bool complete, int story, int adventure) {
        PlayerMeta m;
        m.CompletedCampaign = complete;
        m.BestStoryMap = story;
        m.BestAdventureMap = adventure;
        return m;
    };
    // The percentages fit (map - 1) / 16 with the fraction cut off: map 4 gives 3 / 16 = 18.75,
    // shown as 18%, and map 16 gives 93.75, shown as 93%. Maps 0 and 1 both show 0%. Adventures 14
    // and 15 sit on either side of the step from B to A.
    const AchievementCase cases[] = {
        {meta(false, 0, 0), "Story Progress", "0%", "Best Adventure: 0", "D"},
        {meta(false, 1, 5), "Story Progress", "0%", "Best Adventure: 5", "C"},
        {meta(false, 4, 14), "Story Progress", "18%", "Best Adventure: 14", "B"},
        {meta(false, 16, 15), "Story Progress", "93%", "Best Adventure: 15", "A"},
        {meta(true, 16, 20), "Story", "Complete", "Best Adventure: 20", "S"},
    };
    for (const AchievementCase& c : cases) {
        Open(c.meta);
        EXPECT_EQ(TextOf("LblStory"), c.story);
        EXPECT_EQ(TextOf("TxtStoryProg"), c.storyProgress);
        EXPECT_EQ(TextOf("LblAdventure"), c.adventure);
        EXPECT_EQ(TextOf("TxtAdventureProg"), c.grade);
    }
    // The last case is still open here, so this is the colour of "Complete".
    EXPECT_EQ(Shown("TxtStoryProg")->GetComponent<UiText>()->color, (Color{0.2f, 0.7f, 0.2f, 1}));
}

}  // namespace
}  // namespace vl
