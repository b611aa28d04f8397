#pragma once
#include "events/TrapEffect.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class UnitScript;

// The map is won: the game stops, the camera closes in on the Queen, she cheers, the roster
// and the progress go into the run's records and the next map is asked for.
class WinTrap : public TrapEffect {
public:
    ObjectRef levelLoader;  // none: the scene's own loader
    Ref<UnitScript> Queen;
    float actionTimer = 0;
    float poseTime = 0.8f;
    float endTime = 2;

    void Start() override;
    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 15; }
    static void Describe(ComponentType& type);

    // Carries the surviving roster (class and full strength) and the best maps reached into
    // the current game's records. Nothing is written to disk here.
    void SavePlayerProgress();
};

// The campaign is won: the progress is written at once, the camera drifts to the end point
// and the next scene is asked for. It never finishes; the scene change ends it.
class WinGameTrap : public TrapEffect {
public:
    ObjectRef levelLoader;  // none: the scene's own loader
    Vec2 EndLocation;
    float actionTimer = 0;
    float actionTime = 4;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 16; }
    static void Describe(ComponentType& type);

private:
    bool asked_ = false;
};

}  // namespace vl
