#pragma once
#include <string>

#include "platform/scene/Ref.hpp"
#include "units/UnitScript.hpp"
#include "units/uAct.hpp"

namespace vl {

// Queues a turn effect by name ("rest", "stun", "shield", "load") at this point of the
// action, so its status and its sign show when the step plays. Finishes at once.
class ActAddStatus : public uAct {
public:
    ActAddStatus(UnitScript& unit, std::string effectNm) : Unit(&unit), effectName(std::move(effectNm)) {}
    bool IsComplete() override;

    Ref<UnitScript> Unit;
    std::string effectName;
};

}  // namespace vl
