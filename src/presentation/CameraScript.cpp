#include "presentation/CameraScript.hpp"

namespace vl {

void CameraScript::ZoomTo(Vec2 pos, float size) {
    ZoomPos = pos;
    ZoomSize = size;
    ++zoomRequests;
}

}  // namespace vl
