/*
 * Tables of inputs and expected texts for the saved run panel, the story percentage and the
 * adventure grades. The functions take plain values, so no engine or scene is needed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "presentation/AchievementPage.hpp"
#include "presentation/Progress.hpp"
#include "state/Player.hpp"

namespace vl {
namespace {

struct RunCase {
    int gameType, mapNum;
    const char *type, *progress, *mapName;
};

TEST(ProgressTest, TheSavedRunPanelDescribesStoryAndAdventureRuns) {
    // The story percentages fit (map - 1) / 16, rounded down: map 4 gives 300 / 16 = 18 and map 17
    // gives 100. A map below the first stays at 0 and has no name, but the run is still described.
    const RunCase cases[] = {
        {1, 10, "Adventure", "Level 10", "Town"},          {1, 6, "Adventure", "Level 6", "Plains"},
        {1, 11, "Adventure", "Level 11", "Forest"},        {1, 1, "Adventure", "Level 1", "Forest"},
        {0, 1, "Story Mode", "0% complete", "Tutorial"},   {0, 4, "Story Mode", "18% complete", "Queensdale"},
        {0, 17, "Story Mode", "100% complete", "Unknown"}, {0, -3, "Story Mode", "0% complete", "Unknown"},
    };
    for (const RunCase& c : cases) {
        Player run;
        run.GameType = c.gameType;
        run.MapNum = c.mapNum;
        auto texts = DescribeSavedRun(run);
        ASSERT_TRUE(texts) << c.mapNum;
        EXPECT_EQ(English(texts->type), c.type);
        EXPECT_EQ(English(texts->progress), c.progress) << c.gameType << " " << c.mapNum;
        EXPECT_EQ(English(texts->mapName), c.mapName) << c.gameType << " " << c.mapNum;
    }
    Player other;
    // Neither story (0) nor adventure (1), so there is no description at all.
    other.GameType = 2;
    EXPECT_FALSE(DescribeSavedRun(other));
}

TEST(ProgressTest, AHugeMapNumberFromAFileStillGivesAPercentage) {
    // INT_MAX times 100 does not fit an int, so the calculation must not wrap to a negative
    // number. The result is not capped at 100 either.
    EXPECT_GT(StoryPercent(INT_MAX), 100);
    EXPECT_EQ(StoryPercent(INT_MIN), 0);
}

TEST(ProgressTest, GradesFollowTheBestAdventureMap) {
    // The cases sit on both sides of every limit: 4 is still a D and 5 a C, 9 a C and 10 a B. A
    // best of -1 falls in the lowest grade.
    const std::tuple<int, const char*, const char*> cases[] = {
        {-1, "D", "Reach map 5 for a C."},          {4, "D", "Reach map 5 for a C."},
        {5, "C", "Reach map 10 for a B."},          {9, "C", "Reach map 10 for a B."},
        {10, "B", "Reach map 15 for an A."},        {14, "B", "Reach map 15 for an A."},
        {15, "A", "Reach map 20 for an S."},        {19, "A", "Reach map 20 for an S."},
        {20, "S", "The highest grade. Naturally."}, {INT_MAX, "S", "The highest grade. Naturally."}};
    for (const auto& [best, letter, next] : cases) {
        EXPECT_EQ(GradeForBestAdventure(best).letter, letter) << best;
        EXPECT_EQ(GradeForBestAdventure(best).next, next) << best;
    }
    // One map from within each of the five grades, as the colour goes with the grade and not with
    // the map.
    EXPECT_EQ(GradeForBestAdventure(4).color, (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(GradeForBestAdventure(7).color, (Color{0.75f, 0.38f, 0, 1}));
    EXPECT_EQ(GradeForBestAdventure(12).color, (Color{0.95f, 0.64f, 0, 1}));
    EXPECT_EQ(GradeForBestAdventure(17).color, (Color{1, 0.84f, 0.19f, 1}));
    EXPECT_EQ(GradeForBestAdventure(25).color, (Color{0.47f, 0.77f, 0.08f, 1}));
}

}  // namespace
}  // namespace vl
