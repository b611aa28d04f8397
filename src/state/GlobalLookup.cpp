/*
 * Turns a game type and a one-based map number into a display name.
 */
#include "state/GlobalLookup.hpp"

#include <array>

namespace vl {

// Type 0 with map 4 reads entry 3, "Queensdale", while maps 0 and 17 give "Unknown". Type 1 has no
// range check.
std::string GlobalLookup::MapName(std::int32_t gameType, std::int32_t mapNum) {
    static constexpr std::array<const char*, 16> kStoryNames = {
        "Tutorial",       "Tutorial",       "Tutorial",
        "Queensdale",     "Pastoral",       "The River",
        "Forest's Edge",  "Thief Way",      "Assassins in the Mist",
        "The Wall",       "City Brawl I",   "City Brawl II",
        "Castle Way",     "The Great Hall", "The Treasure Room",
        "The Throne Room"};
    if (gameType == 1) return "Level " + std::to_string(mapNum);
    if (gameType == 0 && mapNum >= 1 && mapNum <= 16)
        return kStoryNames[static_cast<std::size_t>(mapNum - 1)];
    return "Unknown";
}

}  // namespace vl
