#pragma once
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"
#include "units/UnitScript.hpp"
#include "units/uAct.hpp"

namespace vl {

class Scene;
struct ObjectTemplate;

// Steps that only show or sound something. All finish at once and leave the rest playing.

// The empty pose hides the unit.
class ActPose : public uAct {
public:
    ActPose(UnitScript& unit_, std::string pose_) : unit(&unit_), pose(std::move(pose_)) {}
    bool IsComplete() override;

    Ref<UnitScript> unit;
    std::string pose;
};

class ActSoundEff : public uAct {
public:
    explicit ActSoundEff(AudioSource& source) : audioSource(&source) {}
    bool IsComplete() override;

    Ref<AudioSource> audioSource;
};

// A short-lived effect copied from a template; it removes itself after its live time.
class ActMakeFlash : public uAct {
public:
    ActMakeFlash(const ObjectTemplate& prefab, Vec2 location, float liveTime, Scene& scene)
        : LiveTime(liveTime), Prefab(&prefab), Pos(location), scene_(&scene) {}
    bool IsComplete() override;

    float LiveTime;
    const ObjectTemplate* Prefab;  // loaded resources live as long as the engine
    Vec2 Pos;

private:
    Scene* scene_;  // owns the runner that owns this step, so it outlives it
};

}  // namespace vl
