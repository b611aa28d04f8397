#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;

// An arrow or bolt in flight: flies straight at its target and says when it got there.
class MissileScript : public Component {
public:
    Vec2 startLoc;
    Vec2 targetLoc;
    float speed = 7;
    bool Arrived = false;

    void SetFlight(Vec2 start, Vec2 target);
    // Turns the missile's picture along its line of flight.
    void FaceTarget();
    void Update() override;
    static void Describe(ComponentType& type);
};

}  // namespace vl
