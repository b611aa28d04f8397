#pragma once

namespace vl {

// One timed step of an action, polled once per frame until it reports completion.
class uAct {
public:
    virtual ~uAct() = default;
    virtual bool IsComplete() { return true; }
};

}  // namespace vl
