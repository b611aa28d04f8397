#include "presentation/Progress.hpp"

#include <algorithm>

#include "state/GlobalLookup.hpp"
#include "state/Player.hpp"

namespace vl {

std::int64_t StoryPercent(std::int32_t mapNum) {
    const float done = static_cast<float>(std::max<std::int64_t>(std::int64_t{mapNum} - 1, 0));
    // Computed in floats, as the percentage has always been shown; wide enough for any map number.
    return static_cast<std::int64_t>(done * 0.0625f * 100.0f);
}

std::optional<SavedRunTexts> DescribeSavedRun(const Player& run) {
    if (run.GameType == 1) {
        std::string land = run.MapNum % 5 == 0 ? "Town" : (run.MapNum / 5) % 2 == 0 ? "Forest" : "Plains";
        return SavedRunTexts{"Adventure", "Level " + std::to_string(run.MapNum), std::move(land)};
    }
    if (run.GameType == 0)
        return SavedRunTexts{"Story Mode", std::to_string(StoryPercent(run.MapNum)) + "% complete",
                             GlobalLookup::MapName(0, run.MapNum)};
    return std::nullopt;
}

std::string ReplaceRunQuestion(const std::string& question, const Player& run) {
    std::string lost = "Your saved run";
    if (const std::optional<SavedRunTexts> texts = DescribeSavedRun(run)) {
        lost = "Your saved " + (run.GameType == 1 ? std::string("adventure") : std::string("campaign")) +
               " (" + texts->mapName + ", " + texts->progress;
        if (run.GameType == 1) lost += ", seed " + std::to_string(static_cast<std::uint32_t>(run.Seed));
        lost += ")";
    }
    return question + "\n" + lost + " will be lost.";
}

AdventureGrade GradeForBestAdventure(std::int32_t bestMap) {
    if (bestMap <= 4) return {"D", {0.5f, 0, 0, 1}, "Reach map 5 for a C."};
    if (bestMap <= 9) return {"C", {0.75f, 0.38f, 0, 1}, "Reach map 10 for a B."};
    if (bestMap <= 14) return {"B", {0.95f, 0.64f, 0, 1}, "Reach map 15 for an A."};
    if (bestMap <= 19) return {"A", {1, 0.84f, 0.19f, 1}, "Reach map 20 for an S."};
    return {"S", {0.47f, 0.77f, 0.08f, 1}, "The highest grade. Naturally."};
}

}  // namespace vl
