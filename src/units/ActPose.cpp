/*
 * Changes a pose, plays a sound or drops in a template copy, each in a single poll.
 */
#include "units/ActPose.hpp"

#include "platform/scene/Scene.hpp"
#include "state/Game.hpp"

namespace vl {

bool ActPose::IsComplete() {
    if (UnitScript* u = unit.Get()) u->ChangePose(pose);
    return true;
}

bool ActSoundEff::IsComplete() {
    if (AudioSource* s = audioSource.Get()) s->Play();
    return true;
}

bool ActMakeFlash::IsComplete() {
    if (CurrentOptions().ReducedMotion) return true;
    ObjectRef flash = scene_->Instantiate(*Prefab, Vec3(Pos));
    // Removal is scheduled right away with LiveTime as the delay, so the step keeps no handle.
    scene_->Destroy(flash, LiveTime);
    return true;
}

}  // namespace vl
