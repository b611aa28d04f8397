#pragma once
#include "platform/scene/Component.hpp"
#include "platform/core/Math.hpp"

namespace vl {

// The board camera's zoom. (Until the camera work lands it only remembers the last request.)
class CameraScript : public Component {
public:
    Vec2 ZoomPos;
    float ZoomSize = 0;
    int zoomRequests = 0;

    void ZoomTo(Vec2 pos, float size);
};

}  // namespace vl
