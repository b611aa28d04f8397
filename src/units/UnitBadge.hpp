#pragma once
#include "platform/core/Math.hpp"

namespace vl {

// A sign the presentation hangs over a unit (its strength banner, its status icons). The unit
// only tells it which way it now faces; the sign keeps itself in place.
class UnitBadge {
public:
    virtual ~UnitBadge() = default;
    // The unit stands at `unitAt` (world) and has turned to face right, or left.
    virtual void FollowFacing(Vec3 unitAt, bool facesRight) = 0;
};

}  // namespace vl
