#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;

// The tutorial's prescribed moves: one board point per played player turn, from the script
// of the map's tutorial screen.
class DirectedPlay : public Component {
public:
    std::int32_t TutorialScreen = 0;
    std::int32_t TurnCounter = 0;
    std::vector<Vec2> AllowedTileLocs;

    void Start() override;
    // The tile allowed for this turn, or (-1, -1) when the script has run out; an entry of
    // (-1, -1) also means the turn is played freely.
    Vec2 GetAllowedTile();

    // The script of a tutorial screen (1 to 3); any other screen has none.
    static std::vector<Vec2> ScriptFor(std::int32_t screen);
    static void Describe(ComponentType& type);
};

}  // namespace vl
