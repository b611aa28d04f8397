#pragma once
#include "platform/scene/Component.hpp"
#include "platform/core/Math.hpp"

namespace vl {

// The tutorial's prescribed moves: one board point per offered player turn.
class DirectedPlay : public Component {
public:
    // The tile allowed for this turn, or (-1, -1) when the tutorial has no more directions.
    Vec2 GetAllowedTile() { return {-1, -1}; }
};

}  // namespace vl
