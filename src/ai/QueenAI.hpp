#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/core/Math.hpp"

namespace vl {

class ComponentType;
class SimpleBoard;
class TileScript;

// The Queen's royal path: one tile per cycle.
class QueenAI : public Component {
public:
    std::vector<Vec2> Path;  // board points in walking order
    std::int32_t pathIndex = 0;

    // The next tile of the path, her own tile while it is blocked, or none when it is used up.
    TileScript* SelectTile(SimpleBoard& board);
    static void Describe(ComponentType& type);
};

}  // namespace vl
