#pragma once
#include "platform/scene/Component.hpp"
#include "platform/core/Math.hpp"

namespace vl {

// The marker over the unit whose turn it is.
class ArrowScript : public Component {
public:
    void SetAt(Vec2 location);
    void TurnOff();
    bool IsShown() const;
};

}  // namespace vl
