/*
 * Moves the marker before switching it on; whether it shows is kept only in the object's active
 * flag.
 */
#include "presentation/ArrowScript.hpp"

#include "platform/scene/SceneObject.hpp"

namespace vl {

void ArrowScript::SetAt(Vec2 location) {
    object().SetPosition(Vec3(location));
    object().SetActive(true);
}

void ArrowScript::TurnOff() {
    object().SetActive(false);
}

bool ArrowScript::IsShown() const {
    return object().ActiveSelf();
}

}  // namespace vl
