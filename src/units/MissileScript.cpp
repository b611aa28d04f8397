#include "units/MissileScript.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void MissileScript::SetFlight(Vec2 start, Vec2 target) {
    startLoc = start;
    targetLoc = target;
    Arrived = false;
}

// The picture is drawn with its tip toward -x, so it turns by the direction from the target
// back to the shooter.
void MissileScript::FaceTarget() {
    const Vec2 back = startLoc - targetLoc;
    object().SetLocalRotation(std::atan2(back.y, back.x) * 57.29578f);
}

void MissileScript::Update() {
    if (Arrived) return;
    SceneObject& o = object();
    const Vec2 at = o.Position().xy();
    if (Distance(at, targetLoc) <= 0.01f) {
        o.SetPosition(Vec3(targetLoc));
        Arrived = true;
        return;
    }
    o.SetPosition(Vec3(MoveTowards(at, targetLoc, speed * engine().time().deltaTime)));
}

void MissileScript::Describe(ComponentType& type) {
    type.Field("speed", &MissileScript::speed);
}

}  // namespace vl
