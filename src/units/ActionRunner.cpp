/*
 * Advances iActs by at most one step per Update, so two steps need at least three calls before
 * IsComplete turns true.
 */
#include "units/ActionRunner.hpp"

namespace vl {

void ActionRunner::BeginActs(std::vector<std::unique_ptr<uAct>> steps) {
    acts = std::move(steps);
    iActs = 0;
    IsComplete = acts.empty();
}

void ActionRunner::Update() {
    if (acts.empty()) return;
    if (iActs < static_cast<std::int32_t>(acts.size())) {
        if (acts[static_cast<std::size_t>(iActs)]->IsComplete()) ++iActs;
        return;
    }
    IsComplete = true;
    acts.clear();
    iActs = 0;
}

}  // namespace vl
