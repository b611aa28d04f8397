/*
 * Places the marker at a given point with depth 0, sets its animation state and shows it, or hides
 * it by deactivating the object.
 */
#include "turns/ArrowScript.hpp"

#include "platform/draw/Animator.hpp"
#include "platform/scene/SceneObject.hpp"

namespace vl {

void ArrowScript::SetAt(Vec2 location) {
    object().SetPosition({location.x, location.y, 0});
    if (Animator* animator = object().GetComponent<Animator>()) animator->SetInteger("State", 1);
    object().SetActive(true);
}

void ArrowScript::TurnOff() {
    object().SetActive(false);
}

bool ArrowScript::IsShown() const {
    return object().ActiveSelf();
}

}  // namespace vl
