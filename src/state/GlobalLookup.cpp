/*
 * Turns a game type and map number into a display phrase, falling back to "Unknown" for pairs it
 * has no name for.
 */
#include "state/GlobalLookup.hpp"

#include <array>

namespace vl {

Phrase GlobalLookup::MapName(std::int32_t gameType, std::int32_t mapNum) {
    // Translators: a story map's name, on the saved-game panel and above the map
    static constexpr std::array<const char*, 16> kStoryNames = {
        Tr("Tutorial"),       Tr("Tutorial"),       Tr("Tutorial"),
        Tr("Queensdale"),     Tr("Pastoral"),       Tr("The River"),
        Tr("Forest's Edge"),  Tr("Thief Way"),      Tr("Assassins in the Mist"),
        Tr("The Wall"),       Tr("City Brawl I"),   Tr("City Brawl II"),
        Tr("Castle Way"),     Tr("The Great Hall"), Tr("The Treasure Room"),
        Tr("The Throne Room")};
    // Tested before the story range, so a level number has no upper limit here.
    if (gameType == 1) return Phrase(Tr("Level {level}")).WithShown("level", std::to_string(mapNum));
    // Story maps count from 1: map 4 reads index 3, "Queensdale".
    if (gameType == 0 && mapNum >= 1 && mapNum <= 16)
        return kStoryNames[static_cast<std::size_t>(mapNum - 1)];
    return Tr("Unknown");
}

}  // namespace vl
