#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

// The marker over the unit whose turn it is; its animation bobs while "State" is 1.
class ArrowScript : public Component {
public:
    void SetAt(Vec2 location);
    void TurnOff();
    bool IsShown() const;
};

}  // namespace vl
