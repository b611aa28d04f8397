#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace vl {

// The marker over the unit whose turn it is.
class ArrowScript : public Component {
public:
    void SetAt(Vec2 location);
    void TurnOff();
    bool IsShown() const;
};

}  // namespace vl
