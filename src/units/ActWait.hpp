#pragma once
#include "platform/core/Time.hpp"
#include "units/uAct.hpp"

namespace vl {

// A pause. The first poll already counts a whole frame.
class ActWait : public uAct {
public:
    ActWait(float seconds, const Time& clock) : timeLimit(seconds), clock_(&clock) {}
    bool IsComplete() override {
        timer += clock_->deltaTime;
        return timer >= timeLimit;
    }

    float timer = 0;
    float timeLimit;

private:
    const Time* clock_;  // the engine's, which outlives every scene and its steps
};

}  // namespace vl
