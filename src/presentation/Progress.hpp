#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.hpp"
#include "platform/core/Phrase.hpp"

namespace vl {

struct Player;

// How far a story run has come, in whole per cent: each of the sixteen maps before the current
// one counts 6.25, truncated (map 4 shows 18). Maps past the last give more than 100.
std::int64_t StoryPercent(std::int32_t mapNum);

// The three lines of the title screen's saved-run panel.
struct SavedRunTexts {
    Phrase type, progress, mapName;
};
// Nothing for a game type other than story or adventure: the panel keeps what it showed.
std::optional<SavedRunTexts> DescribeSavedRun(const Player& run);

// The question asked before a new run replaces the saved one `run`: the question, then what of
// the saved run would be lost.
Phrase ReplaceRunQuestion(Phrase question, const Player& run);

// The diary's letter for the best adventure map reached, its colour, and what the next letter asks.
struct AdventureGrade {
    std::string letter;
    Color color;
    std::string_view next;
};
AdventureGrade GradeForBestAdventure(std::int32_t bestMap);

}  // namespace vl
