#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

class GameMaster;
class UnitScript;

// What a trigger hands the effect it begins: its game master and the unit that fired it
// (either may be none). Each effect takes what it needs.
struct TrapStart {
    GameMaster* gm = nullptr;
    UnitScript* triggeredUnit = nullptr;
};

// One verb of a map's script, on a child object of a trigger. The trigger begins it once and
// then asks it every frame, starting in the frame it began, whether it has finished.
class TrapEffect : public Component {
public:
    virtual void BeginTrap(const TrapStart& start) = 0;
    virtual bool TrapComplete() = 0;
    // A child is meant to carry one effect; if it carries several, the lowest order runs.
    virtual int LookupOrder() const = 0;

protected:
    float FrameTime() const;
};

}  // namespace vl
