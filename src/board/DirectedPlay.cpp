/*
 * Plays back a fixed list of board points, one per request. Start must run first, since it loads
 * the script for TutorialScreen into AllowedTileLocs; GetAllowedTile then walks that list with
 * TurnCounter.
 */
#include "board/DirectedPlay.hpp"

#include "platform/data/ComponentRegistry.hpp"

namespace vl {

std::vector<Vec2> DirectedPlay::ScriptFor(std::int32_t screen) {
    switch (screen) {
        case 1:
            return {{2, 4}, {3, 4}, {5, 4}, {5, 3}, {5, 3}};
        case 2:
            return {{3, 3}, {5, 3}, {5, 1}, {5, 6}, {3, 1}, {5, 5}, {2, 1}, {6, 1}, {-1, -1}};
        case 3:
            return {{3, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 2}, {3, 2}, {5, 1}, {4, 2}, {5, 0}, {4, 3}, {5, 1},
                    {2, 3}, {4, 3}, {1, 3}, {3, 5}, {1, 4}, {5, 6}, {1, 5}, {6, 5}, {5, 5}, {5, 4}};
        default:
            return {};
    }
}

void DirectedPlay::Start() {
    std::vector<Vec2> script = ScriptFor(TutorialScreen);
    // Appends, so points already in the list are played before the script.
    AllowedTileLocs.insert(AllowedTileLocs.end(), script.begin(), script.end());
}

Vec2 DirectedPlay::GetAllowedTile() {
    // The counter moves only when an entry is handed out. Screen 1 has five entries, so the sixth
    // call and later ones return (-1, -1).
    if (TurnCounter < static_cast<std::int32_t>(AllowedTileLocs.size()))
        return AllowedTileLocs[TurnCounter++];
    return {-1, -1};
}

void DirectedPlay::Describe(ComponentType& type) {
    type.Field("TutorialScreen", &DirectedPlay::TutorialScreen);
}

}  // namespace vl
