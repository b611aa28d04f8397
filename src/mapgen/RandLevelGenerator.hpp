#pragma once
#include "platform/scene/Component.hpp"

namespace vl {

// Generates and builds an adventure map.
class RandLevelGenerator : public Component {
public:
    int StartOrder() const override { return -50; }
    void GenerateLevel() {}
    void ImplementLevel() {}
};

}  // namespace vl
