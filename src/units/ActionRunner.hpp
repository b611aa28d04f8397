#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.hpp"
#include "units/uAct.hpp"

namespace vl {

// Plays a list of timed steps, one poll per frame; reports completion in the frame after
// the last step finished. Shared by the unit-action and map-event runners.
class ActionRunner : public Component {
public:
    bool IsComplete = true;
    std::vector<std::unique_ptr<uAct>> acts;
    std::int32_t iActs = -1;

    // Installs a new list in place of whatever was playing. An empty list completes at once:
    // nothing is left to wait for.
    void BeginActs(std::vector<std::unique_ptr<uAct>> steps);
    void Update() override;
};

}  // namespace vl
