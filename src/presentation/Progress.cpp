/*
 * Turns progress numbers into the texts the player reads: how far a saved run has come, what would
 * be lost by replacing it, and the grade for the best adventure. ReplaceRunQuestion builds on
 * DescribeSavedRun, which in turn uses StoryPercent. Nothing here changes the run.
 */
#include "presentation/Progress.hpp"

#include <algorithm>

#include "state/GlobalLookup.hpp"
#include "state/Player.hpp"

namespace vl {

// Map numbers of 1 or less give 0, and widening before the subtraction keeps the lowest 32-bit
// value from overflowing. Map 9 has eight maps behind it, so it gives 50.
std::int64_t StoryPercent(std::int32_t mapNum) {
    const float done = static_cast<float>(std::max<std::int64_t>(std::int64_t{mapNum} - 1, 0));
    // Computed in floats, as the percentage has always been shown; wide enough for any map number.
    return static_cast<std::int64_t>(done * 0.0625f * 100.0f);
}

std::optional<SavedRunTexts> DescribeSavedRun(const Player& run) {
    if (run.GameType == 1) {
        // Every fifth map is a town, and the blocks between alternate: 1 to 4 forest, 6 to 9
        // plains, 11 to 14 forest again.
        const char* land = run.MapNum % 5 == 0         ? Tr("Town")
                           : (run.MapNum / 5) % 2 == 0 ? Tr("Forest")
                                                       : Tr("Plains");
        // For an adventure the map's name fills the progress line and the land fills the map line,
        // so {map} in the question below is the land.
        return SavedRunTexts{Tr("Adventure"), GlobalLookup::MapName(1, run.MapNum), land};
    }
    if (run.GameType == 0)
        return SavedRunTexts{
            Tr("Story Mode"),
            Phrase(Tr("{percent}% complete")).WithShown("percent", std::to_string(StoryPercent(run.MapNum))),
            GlobalLookup::MapName(0, run.MapNum)};
    return std::nullopt;
}

Phrase ReplaceRunQuestion(Phrase question, const Player& run) {
    // This general sentence stays for a game type that DescribeSavedRun does not know.
    Phrase lost = Tr("Your saved run will be lost.");
    if (const std::optional<SavedRunTexts> texts = DescribeSavedRun(run)) {
        if (run.GameType == 1)
            lost = Phrase(Tr("Your saved adventure ({map}, {level}, seed {seed}) will be lost."))
                       .With("map", texts->mapName)
                       .With("level", texts->progress)
                       .WithShown("seed", std::to_string(static_cast<std::uint32_t>(run.Seed)));
        else
            lost = Phrase(Tr("Your saved campaign ({map}, {progress}) will be lost."))
                       .With("map", texts->mapName)
                       .With("progress", texts->progress);
    }
    // This template only joins two finished phrases with a line break, so it is not passed through
    // Tr.
    return Phrase::Shown("{question}\n{lost}")
        .With("question", std::move(question))
        .With("lost", std::move(lost));
}

// The limits are tested in rising order, so each line needs only its upper bound: 7 fails the
// first test and passes the second, giving C. Zero, for no map reached, gives D.
AdventureGrade GradeForBestAdventure(std::int32_t bestMap) {
    if (bestMap <= 4) return {"D", {0.5f, 0, 0, 1}, Tr("Reach map 5 for a C.")};
    if (bestMap <= 9) return {"C", {0.75f, 0.38f, 0, 1}, Tr("Reach map 10 for a B.")};
    if (bestMap <= 14) return {"B", {0.95f, 0.64f, 0, 1}, Tr("Reach map 15 for an A.")};
    if (bestMap <= 19) return {"A", {1, 0.84f, 0.19f, 1}, Tr("Reach map 20 for an S.")};
    return {"S", {0.47f, 0.77f, 0.08f, 1}, Tr("The highest grade. Naturally.")};
}

}  // namespace vl
