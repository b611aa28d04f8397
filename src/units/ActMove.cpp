/*
 * Moves units a little on each poll, scaled by the frame time, until they stand on their end
 * points. Constructors fix the destinations and the facing; IsComplete then plays one frame per
 * call. Only positions change here, not the board's records.
 */
#include "units/ActMove.hpp"

#include "platform/Engine.hpp"

namespace vl {

namespace {

float FrameTime(const Component& c) {
    return c.engine().time().deltaTime;
}

// One frame of a scripted walk; true once the unit stands exactly on the point.
bool StepToward(UnitScript& unit, Vec2 dest, float speed) {
    SceneObject& o = unit.object();
    const Vec2 at = o.Position().xy();
    // Tested before moving, so a unit that reaches the point in this frame reports arrival on the
    // next poll.
    if (Distance(at, dest) <= 0.01f) {
        o.SetPosition(Vec3(dest));
        return true;
    }
    o.SetPosition(Vec3(MoveTowards(at, dest, speed * FrameTime(unit))));
    return false;
}

UnitScript* UnitOn(TileScript& tile) {
    SceneObject* o = tile.Occupant.Get();
    return o ? o->GetComponent<UnitScript>() : nullptr;
}

}  // namespace

ActMove::ActMove(UnitScript& unit_, Vec2 destination, float moveSpeed, bool FaceDestination)
    : unit(&unit_), dest(destination), speed(moveSpeed) {
    if (FaceDestination) unit_.FacePoint(destination);
}

bool ActMove::IsComplete() {
    UnitScript* u = unit.Get();
    return !u || StepToward(*u, dest, speed);
}

ActHop::ActHop(UnitScript& unit_, Vec2 destination) : unit(&unit_) {
    unit_.FacePoint(destination);
    p0 = unit_.object().Position().xy();
    p2 = destination;
    // Control point of a quadratic curve: a hop from (0,0) to (2,0) gets (1,0.5), and the path
    // itself peaks at y 0.25.
    p1 = {p0.x + (p2.x - p0.x) * 0.5f, p0.y + (p2.y - p0.y) * 0.5f + 0.5f};
}

bool ActHop::IsComplete() {
    UnitScript* u = unit.Get();
    if (!u) return true;
    SceneObject& o = u->object();
    if (timer >= maxTime) {
        o.SetPosition(Vec3(p2));
        return true;
    }
    // With frames of 0.1 s the timer reads 0.3, 0.6, 0.9, 1.2; the clamp keeps the fourth on p2
    // and the fifth poll completes.
    timer += 3 * FrameTime(*u);
    const float t = Clamp01(timer);
    o.SetPosition(Vec3(Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t)));
    return false;
}

ActSwap::ActSwap(TileScript& t1, TileScript& t2)
    : tile1(&t1), tile2(&t2), unit1(UnitOn(t1)), unit2(UnitOn(t2)) {
    dest1 = t2.object().Position().xy();
    dest2 = t1.object().Position().xy();
    FaceDestinations();
}

ActSwap::ActSwap(UnitScript& u1, UnitScript& u2) : unit1(&u1), unit2(&u2) {
    // Both points are copied before either unit walks, so neither chases a moving target.
    dest1 = u2.object().Position().xy();
    dest2 = u1.object().Position().xy();
    FaceDestinations();
}

void ActSwap::FaceDestinations() {
    if (UnitScript* u = unit1.Get()) u->FacePoint(dest1);
    if (UnitScript* u = unit2.Get()) u->FacePoint(dest2);
}

// Each flag stays set once its unit arrives, and both are updated before the result is combined,
// so the two walk in the same frame.
bool ActSwap::IsComplete() {
    UnitScript* u1 = unit1.Get();
    UnitScript* u2 = unit2.Get();
    // A unit that is gone has nowhere left to walk.
    if (!unit1Arrived) unit1Arrived = !u1 || StepToward(*u1, dest1, 2);
    if (!unit2Arrived) unit2Arrived = !u2 || StepToward(*u2, dest2, 2);
    return unit1Arrived && unit2Arrived;
}

}  // namespace vl
