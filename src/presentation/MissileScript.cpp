/*
 * Flies an object in a straight line to a target at a set speed and raises Arrived when it gets
 * there. SetFlight begins a flight but does not move the object, which travels from wherever it
 * stands.
 */
#include "presentation/MissileScript.hpp"

#include <cmath>

#include "platform/data/ComponentRegistry.hpp"
#include "platform/Engine.hpp"

namespace vl {

void MissileScript::SetFlight(Vec2 start, Vec2 target) {
    startLoc = start;
    targetLoc = target;
    Arrived = false;
}

void MissileScript::FaceTarget() {
    const Vec2 d = targetLoc - object().Position().xy();
    // At the target there is no direction to face, so the rotation is kept.
    if (d.x == 0 && d.y == 0) return;
    object().SetLocalRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f);
}

void MissileScript::Update() {
    if (Arrived) return;
    SceneObject& o = object();
    const Vec2 at = MoveTowards(o.Position().xy(), targetLoc, speed * engine().time().deltaTime);
    // Within 0.01 the object is put exactly on the target.
    if (Distance(at, targetLoc) <= 0.01f) {
        o.SetPosition(Vec3(targetLoc));
        Arrived = true;
        return;
    }
    o.SetPosition(Vec3(at));
}

void MissileScript::Describe(ComponentType& type) {
    type.Field("speed", &MissileScript::speed);
}

}  // namespace vl
